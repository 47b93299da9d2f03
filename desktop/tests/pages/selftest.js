// Window self-test: everything the page can observe about the host, reported
// back through IPC as a list of checks.
const checks = [];
const list = document.getElementById("checks");
function check(name, ok, detail = "") {
  checks.push({ name, ok: Boolean(ok), detail: String(detail) });
  const item = document.createElement("li");
  item.className = ok ? "ok" : "bad";
  item.textContent = detail ? `${name} — ${detail}` : name;
  list.appendChild(item);
}
const violations = [];
document.addEventListener("securitypolicyviolation", (e) => violations.push(`${e.violatedDirective} ${e.blockedURI}`));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const ipc = window.__MOASEM_IPC__;

async function rejection(promise) {
  try {
    await promise;
    return null;
  } catch (e) {
    return e;
  }
}

function frameReport(src) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve({ timeout: true }), 5000);
    window.addEventListener("message", function onMessage(event) {
      if (!event.data || event.data.frame !== src) return;
      window.removeEventListener("message", onMessage);
      clearTimeout(timer);
      resolve(event.data);
    });
    const frame = document.createElement("iframe");
    frame.src = src;
    frame.style.display = "none";
    document.body.appendChild(frame);
  });
}

function firstPaintEpochMs() {
  return new Promise((resolve) => {
    const look = () => {
      const paints = performance.getEntriesByType("paint");
      const paint = paints.find((e) => e.name === "first-contentful-paint") || paints[0];
      if (paint) resolve(performance.timeOrigin + paint.startTime);
      else requestAnimationFrame(look);
    };
    look();
    setTimeout(() => resolve(null), 3000);
  });
}

async function run() {
  check("IPC object present", ipc && typeof ipc.invoke === "function");
  check("inline script with listed digest ran", window.listedInlineRan === true);
  check("inner size 1280 × 800", innerWidth === 1280 && innerHeight === 800, `${innerWidth} × ${innerHeight}`);
  check("app origin", location.protocol === "moasem:", location.href);

  const fetchError = await rejection(fetch("https://example.com/"));
  await pause(100);
  check("fetch to another origin refused by policy", fetchError && violations.some((v) => v.startsWith("connect-src")),
        violations.join(" | "));

  const dynamic = document.createElement("script");
  dynamic.textContent = "window.dynamicInlineRan = true;";
  document.head.appendChild(dynamic);
  check("unlisted inline script refused", window.dynamicInlineRan !== true);

  const css = await fetch("/style.css");
  check("same-origin asset with its type", css.ok && css.headers.get("content-type").startsWith("text/css"),
        css.headers.get("content-type"));
  const sub = await (await fetch("/sub/")).text();
  check("folder path serves its index.html", sub.includes("sub index"));
  const unknown = await (await fetch("/settle")).text();
  check("unknown path falls back to the start page", unknown.includes("모아셈 창 시험"));
  const escape = await rejection(fetch("/..%2f..%2fetc/passwd"));
  check("escaping path refused", escape !== null);

  const original = await frameReport("/tamper.html");
  check("inline script of a frame with its digest ran", original.inlineRan === true, JSON.stringify(original));
  const tampered = await frameReport("/tampered.html");
  check("altered inline script refused", tampered.inlineRan === false, JSON.stringify(tampered));

  const raw = JSON.parse(await window.webkit.messageHandlers.moasem.postMessage("{not json"));
  check("malformed IPC message rejected with a message", raw.ok === false && typeof raw.error === "string", raw.error);
  const unknownCommand = await rejection(ipc.invoke("shell_exec", { cmd: "ls" }));
  check("unknown command rejected", typeof unknownCommand === "string" && unknownCommand.includes("shell_exec"), unknownCommand);
  const notPicked = await rejection(ipc.invoke("fs_read_file", { path: "/etc/hostname" }));
  check("file not picked in a dialog refused", typeof notPicked === "string", notPicked);
  const writeRefused = await rejection(ipc.invoke("fs_write_file", { path: "/tmp/moasem-selftest-write" }, { body: new Uint8Array([1]) }));
  check("write to a path not picked refused", typeof writeRefused === "string", writeRefused);
  const badUrl = await rejection(ipc.invoke("open_url", { url: "javascript:alert(1)" }));
  check("javascript: URL refused", typeof badUrl === "string", badUrl);
  const sttCheck = await rejection(ipc.invoke("stt_check"));
  check("stt_check answers without a helper", typeof sttCheck === "string" && sttCheck.startsWith("받아쓰기 도우미를 못 열었어요: "), sttCheck);
  const sttBody = await rejection(ipc.invoke("stt_file", { audio: "json" }));
  check("stt_file without raw bytes refused", sttBody === "소리 데이터가 비었어요", sttBody);
  const sttExt = await rejection(ipc.invoke("stt_file", new Uint8Array([1, 2]), { headers: { "x-ext": "../sh" } }));
  check("stt_file with a bad extension refused", sttExt === "받아쓸 수 없는 형식이에요 (../sh)", sttExt);
  check("window still answers after bad input", (await ipc.invoke("stt_cancel")) === null);

  const links = [
    ["https://example.com/blank", "_blank", {}],
    ["mailto:help@example.com", "_blank", {}],
    ["https://example.com/ctrl", null, { ctrlKey: true }],
    ["javascript:window.linkScriptRan=true", "_blank", {}],
    ["file:///etc/passwd", "_blank", {}],
    ["https://example.com/handled", "_blank", { handled: true }],
    ["https://example.com/meta", "_blank", { metaKey: true }],
  ];
  for (const [href, target, how] of links) {
    const a = document.createElement("a");
    a.href = href;
    if (target) a.target = target;
    const inner = document.createElement("span");
    inner.textContent = "link";
    a.appendChild(inner);
    if (how.handled) a.addEventListener("click", (e) => e.preventDefault());
    document.body.appendChild(a);
    inner.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true, button: 0, ctrlKey: !!how.ctrlKey, metaKey: !!how.metaKey }));
    a.remove();
  }
  await pause(200);
  const opened = await ipc.invoke("selftest_opened_urls");
  const expected = ["https://example.com/blank", "mailto:help@example.com", "https://example.com/ctrl"];
  check("external links go to the system handler, others stay", JSON.stringify(opened) === JSON.stringify(expected)
        && location.pathname === "/index.html" && window.linkScriptRan !== true, JSON.stringify(opened));

  // A picked file arrives as the bytes of an app-scheme response, not as Base64 in a message.
  const sample = await ipc.invoke("selftest_pick_sample");
  const pickedResponse = await fetch("/__picked/" + encodeURIComponent(sample));
  const pickedBytes = Array.from(new Uint8Array(await pickedResponse.arrayBuffer()));
  const cp949 = [0xc0, 0xcc, 0xb8, 0xa7, 0x2c, 0xb1, 0xdd, 0xbe, 0xd7, 0x2c, 0x8c, 0x63, 0x0a];
  check("picked file streamed as bytes", pickedResponse.ok && JSON.stringify(pickedBytes) === JSON.stringify(cp949),
        `${pickedResponse.status} ${pickedBytes.length} bytes`);
  const notPickedFile = await fetch("/__picked/" + encodeURIComponent("/etc/hostname"));
  const notPickedText = await notPickedFile.text();
  check("a file not picked is not streamed", notPickedFile.status === 404 && notPickedText.startsWith("직접 고른 파일만"),
        `${notPickedFile.status} ${notPickedText}`);

  // The engine runs in a module worker: one must start, import, compile
  // WebAssembly and be refused eval under its script's policy.
  const fromWorker = await new Promise((resolve) => {
    const timer = setTimeout(() => resolve({ timeout: true }), 5000);
    const worker = new Worker("/worker-check.js", { type: "module" });
    worker.onmessage = (event) => {
      clearTimeout(timer);
      resolve(event.data);
    };
    worker.onerror = (event) => {
      clearTimeout(timer);
      resolve({ error: String(event.message || "worker failed") });
    };
  });
  check("module worker imports and compiles WebAssembly, without eval",
        fromWorker.imported === "모듈" && fromWorker.wasm === true && fromWorker.evalRan === false, JSON.stringify(fromWorker));

  localStorage.setItem("moasem:selftest", "1");
  check("local storage", localStorage.getItem("moasem:selftest") === "1");

  await ipc.invoke("selftest_report", { checks, firstPaintEpochMs: await firstPaintEpochMs() });
}

run().catch((e) => ipc.invoke("selftest_report", { checks, error: String(e && e.stack || e) }));
