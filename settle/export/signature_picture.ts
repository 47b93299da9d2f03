// A signature or seal picture made ready for documents: near-white made
// transparent, cut to what was drawn with a 4 px margin, at most 400 px on
// its longer side, as a PNG data URL.

export const NOTHING_DRAWN = '그린 선이 없어요. 칸 안에 서명해 주세요.';

function canvasOf(width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(width));
  canvas.height = Math.max(1, Math.round(height));
  return canvas;
}

/** The trimmed picture, or null when nothing visible is in it. */
export function trimPicture(source: CanvasImageSource, width: number, height: number): string | null {
  const scale = Math.min(1, 1600 / Math.max(width, height, 1));
  const work = canvasOf(width * scale, height * scale);
  const ctx = work.getContext('2d', { willReadFrequently: true });
  if (!ctx) return null;
  ctx.drawImage(source, 0, 0, work.width, work.height);
  const image = ctx.getImageData(0, 0, work.width, work.height);
  const px = image.data;
  let left = work.width;
  let top = work.height;
  let right = -1;
  let bottom = -1;
  for (let y = 0; y < work.height; y++)
    for (let x = 0; x < work.width; x++) {
      const i = (y * work.width + x) * 4;
      if (px[i] > 235 && px[i + 1] > 235 && px[i + 2] > 235) px[i + 3] = 0;
      if (px[i + 3] > 16) {
        if (x < left) left = x;
        if (x > right) right = x;
        if (y < top) top = y;
        if (y > bottom) bottom = y;
      }
    }
  if (right < 0) return null;
  ctx.putImageData(image, 0, 0);
  left = Math.max(0, left - 4);
  top = Math.max(0, top - 4);
  right = Math.min(work.width - 1, right + 4);
  bottom = Math.min(work.height - 1, bottom + 4);
  const boxW = right - left + 1;
  const boxH = bottom - top + 1;
  const down = Math.min(1, 400 / Math.max(boxW, boxH));
  const out = canvasOf(boxW * down, boxH * down);
  out.getContext('2d')!.drawImage(work, left, top, boxW, boxH, 0, 0, out.width, out.height);
  return out.toDataURL('image/png');
}

/** A picked PNG or JPEG file, trimmed; rejects with the sentence to show. */
export async function trimPictureFile(file: File): Promise<string | null> {
  if (!['image/png', 'image/jpeg'].includes(file.type) && !/\.(png|jpe?g)$/i.test(file.name))
    throw new Error('PNG · JPG 그림만 올릴 수 있어요.');
  let bitmap: ImageBitmap;
  try {
    bitmap = await createImageBitmap(file);
  } catch {
    throw new Error('그림을 열지 못했어요. 다른 파일을 골라 주세요.');
  }
  try {
    return trimPicture(bitmap, bitmap.width, bitmap.height);
  } finally {
    bitmap.close();
  }
}
