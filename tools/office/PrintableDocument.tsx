// A one-page document the engine wrote: its live preview beside the form,
// and a print-only copy at the end of the page. While the tool is open the
// page is marked as printing a document, so the print stylesheet shows that
// copy alone on an A4 sheet.

import { useEffect } from 'preact/hooks';
import { createPortal } from 'preact/compat';
import './officeDoc.css';

export function PrintableDocument({ html, label }: { html: string; label: string }) {
  useEffect(() => {
    document.documentElement.classList.add('printing-document');
    return () => document.documentElement.classList.remove('printing-document');
  }, []);
  return (
    <>
      <div class="office-preview" role="region" aria-label={label}>
        {/* The engine escapes every typed text of the document. */}
        <div class="office-preview-sheet" dangerouslySetInnerHTML={{ __html: html }} />
      </div>
      {createPortal(
        <div class="office-print-copy" aria-hidden="true" dangerouslySetInnerHTML={{ __html: html }} />,
        document.body,
      )}
    </>
  );
}

export function printDocument() {
  window.print();
}
