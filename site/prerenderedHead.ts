// A pre-rendered document's head describes the page it was opened at; once the
// page runs, each screen sets its own head, so those tags go (else a canonical
// link of the first page would stay after moving on in the page).

export function dropPrerenderedHead(): void {
  for (const element of document.head.querySelectorAll('[data-prerendered]')) element.remove();
}
