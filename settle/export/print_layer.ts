// The print-only layer: a printed document mounted out of sight in a frame
// of its own (its styles never meet the screen's), and 50 ms later the
// system print dialog. The layer goes when printing ends.

const LAYER_CLASS = 'print-layer-frame';

function removeLayers() {
  for (const frame of document.querySelectorAll(`iframe.${LAYER_CLASS}`)) frame.remove();
}

/** Resolves once the print dialog was opened; rejects when it could not be. */
export function printHtml(html: string): Promise<void> {
  removeLayers();
  const frame = document.createElement('iframe');
  frame.className = LAYER_CLASS;
  frame.title = '인쇄할 문서';
  frame.setAttribute('aria-hidden', 'true');
  frame.tabIndex = -1;
  frame.style.cssText = 'position:fixed;right:0;bottom:0;width:0;height:0;border:0;opacity:0;pointer-events:none';
  return new Promise((resolve, reject) => {
    frame.addEventListener(
      'load',
      () => {
        setTimeout(() => {
          const view = frame.contentWindow;
          try {
            if (!view) throw new Error('인쇄할 창이 없어요');
            view.addEventListener('afterprint', () => setTimeout(() => frame.remove(), 0), { once: true });
            view.focus();
            view.print();
            resolve();
          } catch (error) {
            frame.remove();
            reject(error);
          }
        }, 50);
      },
      { once: true },
    );
    frame.srcdoc = html;
    document.body.append(frame);
  });
}
