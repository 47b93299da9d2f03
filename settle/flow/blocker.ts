// What holds the flow on the file question: the first that applies.

import type { SettlementController } from '../controller/controller';
import { eulReul, euroRo } from '../../workspace/ui/particle';

const CATEGORY_LABEL: Record<string, string> = {
  panda: '팬더티비',
  youtube: '유튜브',
  account: '유튜브',
  chzzk: '치지직',
};

export function fileBlocker(c: SettlementController): string | null {
  const s = c.state;
  if (!s.file.value) return '후원 파일을 먼저 올려 주세요';
  if (s.computeError.value)
    return `파일을 계산하지 못했어요. 열 인식을 바꾸거나 다른 파일을 올려 주세요. 원래 오류: ${s.computeError.value}`;
  const computed = s.computed.value;
  const sd = computed?.streamDonate;
  if (sd && sd.detected && sd.used && sd.detected !== sd.used && computed!.rowCount === 0) {
    const detected = CATEGORY_LABEL[sd.detected] ?? sd.detected;
    const used = CATEGORY_LABEL[sd.used] ?? sd.used;
    return `이 스트림 도네이트 파일은 ${detected} 후원 파일이에요. 지금 플랫폼(${used})에는 넣을 후원이 없어요. 「플랫폼」에서 ${eulReul(detected)} 골라 주세요`;
  }
  if (s.problem.value) return s.problem.value;
  const state = s.payoutState.value;
  const fileUnit = computed?.unitKrw;
  if (state?.enabled && state.config.platform && fileUnit && fileUnit !== state.config.unitKrw) {
    const preset = s.presets.value.find((p) => p.id === state.config.platform);
    const label = preset?.label ?? state.config.platform;
    const ratio = Math.round((fileUnit / Math.max(1, state.config.unitKrw)) * 100) / 100;
    return `이 파일은 팬더티비 후원(하트 1개 ${fileUnit.toLocaleString('ko-KR')}원)인데 플랫폼을 「${label}」${euroRo(label).slice(label.length)} 골랐어요. 이대로면 금액이 ${ratio}분의 1로 계산돼요. 「플랫폼」에서 팬더티비를 골라 주세요`;
  }
  return null;
}
