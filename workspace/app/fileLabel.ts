// The current file label of the app's top bar.

export interface LoadedFileInfo {
  /** The file name (for several files, the first one's). */
  name: string;
  seasonName: string;
  rounds: readonly string[];
  rowCount: number;
}

export function fileLabel(file: LoadedFileInfo | null): string {
  if (!file) return '';
  const season = file.seasonName.trim();
  let label: string;
  if (season && file.rounds.length > 4) label = `${season} · ${file.rounds.length}회차`;
  else if (season && file.rounds.length > 0) label = `${season} · ${file.rounds.join(', ')}`;
  else label = season || file.name;
  if (file.rowCount > 0) label += ` · 후원 ${file.rowCount.toLocaleString('ko-KR')}건`;
  return label;
}

/** "지금 파일 「{current}」 대신 받은 파일 {names}로 정산할까요?" */
export function replaceQuestion(current: string, incoming: readonly { name: string }[]): string {
  return `지금 파일 「${current}」 대신 받은 파일 ${incoming.map((file) => `「${file.name}」`).join(' ')}로 정산할까요?`;
}
