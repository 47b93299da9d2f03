// The document settings as the settings sheet shows them, read tolerantly
// from what the device stored (the engine reads the same record when it
// builds the documents).

export type WatermarkId = 'none' | 'confidential' | 'copy' | 'review';

export interface DocumentSettings {
  /** A PNG data URL, else null. */
  signature: string | null;
  useSignature: boolean;
  watermark: WatermarkId;
}

export const WATERMARKS: readonly { value: WatermarkId; text: string }[] = [
  { value: 'none', text: '없음' },
  { value: 'confidential', text: '대외비' },
  { value: 'copy', text: '사본' },
  { value: 'review', text: '검토용' },
];

const PNG_DATA_URL = 'data:image/png;base64,';

export function documentSettingsOf(value: unknown): DocumentSettings {
  const v = value && typeof value === 'object' ? (value as Record<string, unknown>) : {};
  const signature = typeof v.signature === 'string' && v.signature.startsWith(PNG_DATA_URL) ? v.signature : null;
  const watermark = WATERMARKS.some((w) => w.value === v.watermark) ? (v.watermark as WatermarkId) : 'none';
  return { signature, useSignature: v.useSignature === true, watermark };
}
