// The background worker of the website ("/sw.js", scope "/"): keeps the
// built application usable offline and takes files shared to the installed
// app. Every step swallows its own failures, so a broken cache never breaks
// the page: the worst case is the network's answer or the offline page.
/* global self, caches, fetch, Response, URL, Headers */

// Replaced by the build with the hash of the build's assets, so that every
// build is a new worker; the asset names themselves carry their content's hash.
const BUILD = '__MOASEM_BUILD__';
const APP_CACHE_BASE = 'moasem-app';
const APP_CACHE = `${APP_CACHE_BASE}-v1`;
const SHARE_CACHE = 'moasem-share';
const MAX_ASSETS = 300;
const NAVIGATION_TIMEOUT_MS = 4000;
const MATCH = { ignoreVary: true };
const OFFLINE_PAGE =
  '<!doctype html><html lang="ko"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">' +
  '<title>모아셈</title></head><body style="font-family:sans-serif;padding:40px"><h1>모아셈</h1>' +
  '<p>인터넷에 연결되면 다시 열어 주세요.</p></body></html>';

const quietly = (promise) => Promise.resolve(promise).catch(() => undefined);

self.addEventListener('install', (event) => {
  event.waitUntil(
    quietly(
      (async () => {
        const cache = await caches.open(APP_CACHE);
        const response = await fetch(new Request('/', { cache: 'reload' }));
        if (response.ok) await cache.put('/', response);
      })(),
    ).then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    quietly(
      (async () => {
        for (const name of await caches.keys())
          if (name.startsWith(`${APP_CACHE_BASE}-`) && name !== APP_CACHE) await caches.delete(name);
        // A new build's worker starts with a fresh copy of its assets list.
        const cache = await caches.open(APP_CACHE);
        const stamp = await cache.match('/__build', MATCH);
        if (stamp && (await stamp.text()) !== BUILD) {
          for (const request of await cache.keys()) if (new URL(request.url).pathname !== '/') await cache.delete(request);
        }
        await cache.put('/__build', new Response(BUILD));
      })(),
    ).then(() => self.clients.claim()),
  );
});

function isAsset(url) {
  return url.origin === self.location.origin && url.pathname.startsWith('/assets/');
}

// Only successful, non-opaque answers; then the newest 300 assets are kept.
async function storeAsset(request, response) {
  if (!response || !response.ok || response.type === 'opaque') return;
  const cache = await caches.open(APP_CACHE);
  await cache.put(request, response);
  const assets = (await cache.keys()).filter((r) => new URL(r.url).pathname.startsWith('/assets/'));
  for (const old of assets.slice(0, Math.max(0, assets.length - MAX_ASSETS))) await cache.delete(old);
}

self.addEventListener('message', (event) => {
  const data = event.data;
  if (!data || data.type !== 'cache' || !Array.isArray(data.urls)) return;
  event.waitUntil(
    quietly(
      (async () => {
        const cache = await caches.open(APP_CACHE);
        for (const raw of data.urls.slice(0, MAX_ASSETS)) {
          try {
            const url = new URL(raw, self.location.origin);
            if (!isAsset(url) || (await cache.match(url.href, MATCH))) continue;
            await storeAsset(url.href, await fetch(url.href));
          } catch {
            // that address only
          }
        }
      })(),
    ),
  );
});

function withTimeout(promise, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('timeout')), ms);
    promise.then(
      (value) => {
        clearTimeout(timer);
        resolve(value);
      },
      (error) => {
        clearTimeout(timer);
        reject(error);
      },
    );
  });
}

async function navigation(request) {
  const url = new URL(request.url);
  try {
    const response = await withTimeout(fetch(request), NAVIGATION_TIMEOUT_MS);
    if (response.ok && (response.headers.get('content-type') || '').includes('text/html')) {
      const copy = response.clone();
      quietly(caches.open(APP_CACHE).then((cache) => cache.put(url.pathname, copy)));
    }
    return response;
  } catch {
    const cache = await caches.open(APP_CACHE);
    const stored = (await cache.match(url.pathname, MATCH)) || (await cache.match('/', MATCH));
    return stored || new Response(OFFLINE_PAGE, { status: 503, headers: { 'content-type': 'text/html; charset=utf-8' } });
  }
}

async function asset(request) {
  const cached = await caches.match(request, MATCH);
  if (cached) return cached;
  const response = await fetch(request);
  await quietly(storeAsset(request, response.clone()));
  return response;
}

async function staleWhileRevalidate(event) {
  const cache = await caches.open(APP_CACHE);
  const cached = await cache.match(event.request, MATCH);
  const refresh = fetch(event.request).then(async (response) => {
    if (response.ok && response.type !== 'opaque') await quietly(cache.put(event.request, response.clone()));
    return response;
  });
  if (cached) {
    event.waitUntil(quietly(refresh));
    return cached;
  }
  return refresh.catch(() => Response.error());
}

async function shareTarget(request) {
  const origin = request.headers.get('origin');
  if (origin && origin !== 'null' && origin !== self.location.origin) return Response.redirect('/?share=0', 303);
  try {
    const form = await request.formData();
    const files = form.getAll('files').filter((entry) => typeof entry === 'object' && entry && 'name' in entry).slice(0, 20);
    if (files.length === 0) return Response.redirect('/?share=0', 303);
    await caches.delete(SHARE_CACHE);
    const cache = await caches.open(SHARE_CACHE);
    for (const [i, file] of files.entries()) {
      const headers = new Headers({
        'content-type': file.type || 'application/octet-stream',
        'x-file-name': encodeURIComponent(file.name),
      });
      await cache.put(`/__share/${i}`, new Response(file, { headers }));
    }
    return Response.redirect('/?share=1', 303);
  } catch {
    return Response.redirect('/?share=0', 303);
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  let url;
  try {
    url = new URL(request.url);
  } catch {
    return;
  }
  if (url.origin !== self.location.origin) return;
  if (request.method === 'POST' && url.pathname === '/share-target') {
    event.respondWith(shareTarget(request));
    return;
  }
  if (request.method !== 'GET') return;
  if (url.pathname.startsWith('/api/') || url.pathname.startsWith('/cal/') || url.pathname === '/sw.js') return;
  if (request.mode === 'navigate') {
    event.respondWith(navigation(request));
    return;
  }
  if (url.pathname.startsWith('/assets/')) {
    event.respondWith(asset(request));
    return;
  }
  if (/\.(png|svg|ico|webmanifest)$/u.test(url.pathname)) event.respondWith(staleWhileRevalidate(event));
});
