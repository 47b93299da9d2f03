// Photos read by the browser's own decoders (orientation applied) and drawn
// again at a new size in the chosen format.

import { ConvertError, IMAGE_MIME, type ImageKind } from './fileKit';

export async function decodeImage(name: string, bytes: Uint8Array, kind: ImageKind): Promise<ImageBitmap> {
  try {
    const blob = new Blob([bytes as Uint8Array<ArrayBuffer>], { type: IMAGE_MIME[kind] });
    return await createImageBitmap(blob, { imageOrientation: 'from-image' });
  } catch {
    throw new ConvertError(`「${name}」 이미지를 읽지 못했어요. 파일이 깨졌을 수 있어요.`);
  }
}

export const FORMAT_LABEL: Record<ImageKind, string> = { jpg: 'JPG', png: 'PNG', webp: 'WebP' };

/** The image drawn at width × height with high-quality smoothing, encoded as `kind`. */
export async function drawAs(
  name: string,
  image: ImageBitmap,
  width: number,
  height: number,
  kind: ImageKind,
  quality: number,
): Promise<Uint8Array> {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context)
    throw new ConvertError(`「${name}」 이미지를 그리지 못했어요. 브라우저를 새로 고쳐 다시 시도해 주세요.`);
  if (kind === 'jpg') {
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, width, height);
  }
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'high';
  context.drawImage(image, 0, 0, width, height);
  const mime = IMAGE_MIME[kind];
  const blob = await new Promise<Blob | null>((resolve) =>
    canvas.toBlob(resolve, mime, kind === 'png' ? undefined : quality / 100),
  );
  if (!blob || blob.type !== mime)
    throw new ConvertError(
      `「${name}」: 이 브라우저는 ${FORMAT_LABEL[kind]}로 저장하지 못해요. 다른 형식을 골라 주세요.`,
    );
  return new Uint8Array(await blob.arrayBuffer());
}
