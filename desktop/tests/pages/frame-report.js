// Runs after the frame's inline script would have run.
window.parent.postMessage({ frame: location.pathname, inlineRan: window.frameInlineRan === true }, "*");
