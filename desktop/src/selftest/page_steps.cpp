/*
 * Builds the JavaScript that carries out one scripted step in the page. The runner looks for the
 * element or text again and again, 100 ms apart, until it is there or timeoutMs (20000 by default)
 * has passed, then answers with the elapsed time or an error quoting the step. Filling uses the
 * prototype's value setter, which gets past a value property that a page framework has put on the
 * element itself, and then sends input and change events. After success it waits for a frame, or
 * 250 ms if no frame comes.
 */
#include "desktop/src/selftest/page_steps.h"

namespace moasem {
namespace {
// Roles by the elements that carry them without a role attribute.
constexpr const char* kStepRunner = R"JS(
const IMPLICIT = {
  button: 'button, input[type=button], input[type=submit]',
  heading: 'h1, h2, h3, h4, h5, h6',
  textbox: 'input:not([type]), input[type=text], input[type=search], input[type=email], input[type=tel], input[type=url], textarea',
  combobox: 'select',
  region: 'section[aria-label], section[aria-labelledby]',
  link: 'a[href]',
  dialog: 'dialog',
  checkbox: 'input[type=checkbox]',
};
const squeeze = (s) => (s || '').replace(/\s+/g, ' ').trim();
const textOf = (el) => squeeze(el.innerText ?? el.textContent);
function nameOf(el) {
  const ids = el.getAttribute('aria-labelledby');
  if (ids) return squeeze(ids.split(/\s+/).map((id) => document.getElementById(id)).filter(Boolean).map(textOf).join(' '));
  const label = el.getAttribute('aria-label');
  if (label) return squeeze(label);
  if (el.labels && el.labels.length) return textOf(el.labels[0]);
  if (el.matches('input, textarea, select')) return squeeze(el.getAttribute('placeholder') || el.title);
  return textOf(el) || squeeze(el.title);
}
const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
function named(el, query) {
  const name = nameOf(el);
  if (query.name !== undefined) return name === query.name;
  if (query.nameMatches !== undefined) return new RegExp(query.nameMatches).test(name);
  return true;
}
function find(query, scope) {
  const role = query.role;
  const selector = [`[role="${role}"]`, IMPLICIT[role]].filter(Boolean).join(', ');
  for (const el of scope.querySelectorAll(selector)) {
    const own = el.getAttribute('role');
    if (own && own !== role) continue;
    if (query.level !== undefined && role === 'heading') {
      const level = Number(el.getAttribute('aria-level') || /^H(\d)$/.exec(el.tagName)?.[1]);
      if (level !== query.level) continue;
    }
    if (shown(el) && named(el, query)) return el;
  }
  return null;
}
function locate(step) {
  let scope = document;
  if (step.within) {
    scope = find(step.within, document);
    if (!scope) return null;
  }
  return find(step, scope);
}
function hasText(step) {
  const text = document.body ? document.body.innerText : '';
  if (step.text !== undefined) return text.includes(step.text);
  return text.split('\n').some((line) => new RegExp(step.textMatches).test(squeeze(line)));
}
const began = performance.now();
const limit = step.timeoutMs ?? 20000;
const describe = () => JSON.stringify(step);
for (;;) {
  if (step.do === 'waitText') {
    if (hasText(step)) break;
  } else {
    const el = locate(step);
    const usable = el && !(step.do === 'click' && (el.disabled || el.getAttribute('aria-disabled') === 'true'));
    if (usable) {
      el.scrollIntoView({ block: 'center' });
      if (step.do === 'click') el.click();
      if (step.do === 'fill') {
        const proto = el instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
        Object.getOwnPropertyDescriptor(proto, 'value').set.call(el, step.value ?? '');
        el.dispatchEvent(new Event('input', { bubbles: true }));
        el.dispatchEvent(new Event('change', { bubbles: true }));
      }
      break;
    }
  }
  if (performance.now() - began > limit) return { ok: false, error: `not found in ${limit} ms: ${describe()}` };
  await new Promise((resolve) => setTimeout(resolve, 100));
}
// Lets the page render what the step started before the next one looks.
await new Promise((resolve) => {
  requestAnimationFrame(() => setTimeout(resolve, 0));
  setTimeout(resolve, 250);
});
return { ok: true, ms: Math.round(performance.now() - began) };
)JS";
}  // namespace

// The returned text uses await and return at its top level, so it runs only as the body of an
// async function, as callPageFunction() provides. A "do" the runner doesn't know acts like "wait",
// so screenshots have to be handled before this is called. "text" is sought in the page text as it
// stands, "textMatches" in each line with its whitespace squeezed.
std::string pageStepScript(const IpcJson& step) {
  return "const step = " + step.dump(-1, ' ', true, IpcJson::error_handler_t::replace) + ";\n" + kStepRunner;
}

}  // namespace moasem
