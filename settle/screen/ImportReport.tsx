// The imported-file report: the files read, their rounds and every message
// the import has about each of them.

import type { SettlementController } from '../controller/controller';

export function showsImportReport(controller: SettlementController): boolean {
  const files = controller.state.imported.value?.files ?? [];
  return files.length > 1 || files.some((f) => f.kind === 'xlsx' || (f.round ?? '') !== '');
}

function roundsText(rounds: string[]): string {
  if (rounds.length === 0) return '';
  if (rounds.length <= 3) return ` · ${rounds.join(', ')}`;
  return ` · ${rounds[0]} ~ ${rounds[rounds.length - 1]} (${rounds.length}개)`;
}

export function ImportReport({ controller }: { controller: SettlementController }) {
  const s = controller.state;
  const imported = s.imported.value;
  const cards = s.cards.value;
  const error = s.importError.value;
  const files = imported?.files ?? [];
  const order = imported?.rounds ?? [];
  const listed = files
    .map((file, index) => ({ file, index }))
    .sort((a, b) => {
      const ra = a.file.round ? order.indexOf(a.file.round) : -1;
      const rb = b.file.round ? order.indexOf(b.file.round) : -1;
      const ka = ra < 0 ? Number.MAX_SAFE_INTEGER : ra;
      const kb = rb < 0 ? Number.MAX_SAFE_INTEGER : rb;
      return ka - kb || a.index - b.index;
    });
  return (
    <section class="import-report" aria-labelledby="import-report-title">
      {error && (
        <div class="import-failure" role="alert">
          <strong>파일을 읽지 못했어요</strong>
          <p>{error}</p>
        </div>
      )}
      {imported && showsImportReport(controller) && (
        <>
          <h3 id="import-report-title">
            불러온 파일 {files.length}개{roundsText(imported.rounds)}
          </h3>
          {(cards?.dateGaps ?? []).map((line) => (
            <p key={line} class="field-hint warn">
              {line}
            </p>
          ))}
          <ul class="file-cards">
            {listed.map(({ file, index }) => (
              <li key={index} class="file-card">
                <p class="file-card-name">
                  {file.round && <span class="badge">{file.round}</span>} {file.name}
                </p>
                {(cards?.files[index] ?? []).map((line, k) => (
                  <p key={k} class="file-card-line">
                    {line}
                  </p>
                ))}
              </li>
            ))}
          </ul>
        </>
      )}
    </section>
  );
}
