// `platform`: one button per platform preset; the link that turns the payout off.

import type { EditorProps } from './editor_props';

export function PlatformEditor({ controller, onMove }: EditorProps) {
  const s = controller.state;
  const state = s.payoutState.value!;
  const hasFile = s.file.value !== null;
  const profiles = state.profiles ?? {};
  return (
    <div class="platforms">
      <div class="platform-list" role="group" aria-label="플랫폼">
        {s.presets.value.map((preset) => {
          const current = state.enabled && state.config.platform === preset.id;
          const saved = preset.id in profiles && state.config.platform !== preset.id;
          return (
            <button
              key={preset.id}
              type="button"
              class="platform-choice"
              aria-pressed={current}
              onClick={async () => {
                await controller.choosePlatform(preset.id);
                await controller.markAnswered('platform');
                onMove({ to: hasFile ? 'season' : 'file' });
              }}
            >
              <span class={`logo logo-${preset.id}`} aria-hidden="true" />
              <span class="platform-text">
                <span class="platform-label">
                  {preset.label}
                  {saved && <span class="badge muted">설정 있음</span>}
                </span>
                <span class="platform-summary">{preset.summary}</span>
              </span>
            </button>
          );
        })}
      </div>
      <button
        type="button"
        class="link"
        onClick={async () => {
          await controller.setPayoutEnabled(false);
          await controller.markAnswered('platform');
          onMove(hasFile ? { leave: true } : { to: 'file' });
        }}
      >
        지급 계산 없이 BJ별 후원 집계만 받을래요
      </button>
    </div>
  );
}
