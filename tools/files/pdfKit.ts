// PDFs read and written with pdf-lib: the checks a picked file must pass,
// and the new documents the PDF tools make (pages copied, never redrawn).

import { EncryptedPDFError, PDFDocument } from 'pdf-lib';
import { ConvertError } from './fileKit';

/** True when the first 1,024 bytes, read as Latin-1, hold "%PDF-". */
export function isPdf(bytes: Uint8Array): boolean {
  const head = bytes.subarray(0, 1024);
  let text = '';
  for (const byte of head) text += String.fromCharCode(byte);
  return text.includes('%PDF-');
}

export async function loadPdf(name: string, bytes: Uint8Array): Promise<PDFDocument> {
  if (!isPdf(bytes)) throw new ConvertError(`「${name}」 파일은 PDF가 아니에요. PDF 파일을 골라 주세요.`);
  const broken = () => new ConvertError(`「${name}」 파일을 읽지 못했어요. 파일이 깨졌을 수 있어요.`);
  let doc: PDFDocument;
  let pages: number;
  try {
    doc = await PDFDocument.load(bytes, { updateMetadata: false, throwOnInvalidObject: false });
    pages = doc.getPageCount();
  } catch (error) {
    // The library says so by its error class (its message too, where the class was bundled twice).
    if (error instanceof EncryptedPDFError || (error instanceof Error && /is encrypted/u.test(error.message)))
      throw new ConvertError(`「${name}」 파일은 암호가 걸려 있어 열 수 없어요. 암호를 푼 PDF로 다시 올려 주세요.`);
    throw broken();
  }
  if (pages === 0) throw broken();
  return doc;
}

/** All pages of every document, in order, in one new document. */
export async function mergePdfs(docs: PDFDocument[]): Promise<Uint8Array> {
  const out = await PDFDocument.create();
  for (const doc of docs) {
    const pages = await out.copyPages(doc, doc.getPageIndices());
    for (const page of pages) out.addPage(page);
  }
  return out.save();
}

/** A new document of the given pages (numbered from 1), in that order. */
export async function pickPages(doc: PDFDocument, pages: number[]): Promise<Uint8Array> {
  const out = await PDFDocument.create();
  const copied = await out.copyPages(
    doc,
    pages.map((p) => p - 1),
  );
  for (const page of copied) out.addPage(page);
  return out.save();
}

/** "{base}-{number}.pdf", the number zero-padded to as many digits as the page count has. */
export function pageFileName(base: string, page: number, pageCount: number): string {
  return `${base}-${String(page).padStart(String(pageCount).length, '0')}.pdf`;
}
