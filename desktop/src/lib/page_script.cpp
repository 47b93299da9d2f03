/*
 * Supplies the script that gives a page its IPC object and sends external links to the host. Both
 * use one path: invoke packs a command into a JSON string, posts it to the message handler, and
 * unpacks the JSON answer into a value, bytes or a thrown error. The script does nothing when the
 * handler is absent or the object already exists, so a second injection does not add a second
 * listener.
 */
#include "desktop/src/lib/page_script.h"

namespace moasem {

// Bytes travel as Base64 because the message is JSON text. toBase64 converts 0x8000 bytes per
// call, as passing a large array as one call's arguments can exceed the engine's limit: 70000
// bytes take three calls of 32768, 32768 and 4464. A typed-array view sends only its own window of
// the buffer. The IPC object is frozen and its property fixed, so page code cannot replace invoke.
std::string_view pageBridgeScript() {
  // The click listener acts on a primary click with target "_blank", Ctrl or Shift; schemes
  // outside externalSchemes keep their default behaviour. The default action is cancelled before
  // the host answers, so a refused URL opens nowhere and its error is dropped.
  return R"JS((() => {
  "use strict";
  if (window.__MOASEM_IPC__ || !window.webkit || !window.webkit.messageHandlers || !window.webkit.messageHandlers.moasem) return;
  const channel = window.webkit.messageHandlers.moasem;
  const externalSchemes = ["http:", "https:", "mailto:", "tel:"];

  const asBytes = (value) => {
    if (value instanceof Uint8Array) return value;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
    return null;
  };
  const toBase64 = (bytes) => {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };
  const fromBase64 = (text) => {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  };

  // invoke(cmd, args): JSON arguments. invoke(cmd, bytes, { headers }): a raw
  // body with request headers. invoke(cmd, args, { body }): both.
  async function invoke(cmd, payload, options) {
    const message = { cmd: String(cmd) };
    const bytes = asBytes(payload);
    if (bytes) message.body = toBase64(bytes);
    else if (payload !== undefined) message.args = payload;
    if (options && options.body !== undefined) {
      const body = asBytes(options.body);
      if (!body) throw "요청을 읽지 못했어요. 형식이 올바르지 않아요.";
      message.body = toBase64(body);
    }
    if (options && options.headers) message.headers = Object.fromEntries(Object.entries(options.headers).map(([k, v]) => [k, String(v)]));
    const answer = JSON.parse(await channel.postMessage(JSON.stringify(message)));
    if (!answer.ok) throw answer.error;
    return "bytes" in answer ? fromBase64(answer.bytes) : answer.value;
  }

  Object.defineProperty(window, "__MOASEM_IPC__", {
    value: Object.freeze({ invoke, platform: navigator.userAgent.includes("Mac") ? "macos" : "linux" }),
    enumerable: false, configurable: false, writable: false,
  });

  // Links meant for a new window leave the web view for the system's handler.
  // Runs after the page's own handlers, so a page that handled the click wins.
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.target instanceof Element ? event.target.closest("a, area") : null;
    if (!anchor) return;
    const href = anchor.getAttribute("href") ?? anchor.getAttribute("xlink:href");
    if (!href) return;
    const target = anchor.getAttribute("target");
    if (target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try { url = new URL(href, document.baseURI); } catch { return; }
    if (!externalSchemes.includes(url.protocol)) return;
    event.preventDefault();
    invoke("open_url", { url: url.href }).catch(() => {});
  });
})();
)JS";
}

}  // namespace moasem
