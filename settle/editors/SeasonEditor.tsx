// `season`: the season name, filled from the file's name when empty.

import { useEffect } from 'preact/hooks';
import { Chip, TextField } from '../ui/kit';
import type { EditorProps } from './editor_props';

export function SeasonEditor({ controller }: EditorProps) {
  const s = controller.state;
  const season = s.payoutState.value!.config.season;
  const derived = s.fileSeason.value;
  useEffect(() => {
    if (!season.trim() && derived) void controller.setSeasonConfig({ season: derived });
  }, []);
  return (
    <div class="field">
      <label class="field-label" for="season-name">
        시즌 이름
      </label>
      <TextField
        id="season-name"
        class="wide"
        value={season}
        placeholder="예: 2026 가을 시즌 A팀"
        onChange={(text) => void controller.setSeasonConfig({ season: text })}
      />
      {derived && derived !== season.trim() && (
        <div class="chip-row">
          <Chip selected={false} onSelect={() => void controller.setSeasonConfig({ season: derived })}>
            「{derived}」 쓰기
          </Chip>
        </div>
      )}
    </div>
  );
}
