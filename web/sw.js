// Keeps the page's files so that a later start (a revisit, the installed app, no network)
// downloads nothing. The build fills in its files and a name that changes with any of them.
// A new build's worker waits until no tab of the page is open: it takes over at the next
// start, never under a game in play; it then deletes the earlier build's files.
'use strict';
const BUILD = '@BUILD@';
const FILES = ['@FILES@'];
const CACHE = `twinplay-${BUILD}`;
const SCOPE = new URL(self.registration.scope);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('twinplay-') && name !== CACHE).map((name) => caches.delete(name)))));
});

// The page itself, whatever its options (?game=tower...), is the kept index.html; the
// other kept files by their names. Anything else goes to the network as usual.
function keptName(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  if (url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) return null;
  const name = url.pathname.slice(SCOPE.pathname.length);
  if (name === '' || name === 'index.html') return './';
  return FILES.includes(name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = keptName(event.request);
  if (name === null) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((kept) => kept || fetch(event.request)));
});
