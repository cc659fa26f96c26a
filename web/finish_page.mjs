// Turns the linker's output into the page that is served:
//   node finish_page.mjs LINKED_DIR PAGE_DIR WEB_DIR ICON_SVG
// - twinplay.js, .wasm and .data get their content's hash in their names, so a browser may
//   keep them for a year and a new build can never be mixed with an old one;
// - the icons are drawn from the app's own icon (rsvg-convert), the maskable one on a
//   full-bleed ground with the picture inside the safe circle;
// - sw.js learns the files a start needs and a cache name that changes with any file;
// - twinplay.js is minified (Debian's terser, found through NODE_PATH): the linker only
//   takes out its white space;
// - every file that shrinks is stored beside itself brotli- and gzip-compressed, so the
//   server never compresses on a request.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [linked, page, web, iconSvg] = process.argv.slice(2);
if (!iconSvg) {
  console.error('usage: finish_page.mjs LINKED_DIR PAGE_DIR WEB_DIR ICON_SVG');
  process.exit(2);
}

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

// Replaces the one occurrence of `from` in `text`; anything else means the generated code
// changed shape, and a page that loads the wrong names must not be built.
function replaceOnce(text, from, to, where) {
  const at = text.indexOf(from);
  if (at < 0 || text.indexOf(from, at + 1) >= 0) throw new Error(`${where}: expected ${from} exactly once`);
  return text.slice(0, at) + to + text.slice(at + from.length);
}

const files = new Map();  // name in the page -> bytes
const hashedName = (base, ext, bytes) => `${base}.${hashOf(bytes)}.${ext}`;

const wasm = readFileSync(join(linked, 'twinplay.wasm'));
const data = readFileSync(join(linked, 'twinplay.data'));
const wasmName = hashedName('twinplay', 'wasm', wasm);
const dataName = hashedName('twinplay', 'data', data);
let js = readFileSync(join(linked, 'twinplay.js'), 'utf8');
js = replaceOnce(js, 'wasmBinaryFile="twinplay.wasm"', `wasmBinaryFile="${wasmName}"`, 'twinplay.js');
js = replaceOnce(js, 'REMOTE_PACKAGE_BASE="twinplay.data"', `REMOTE_PACKAGE_BASE="${dataName}"`, 'twinplay.js');
// Local names shortened and dead code dropped; the script's top-level names stay, since the
// page, its tests and the JavaScript library code reach them as globals (Module, FS, AL).
const { minify } = createRequire(import.meta.url)('terser');
js = (await minify(js, { compress: true, mangle: true })).code;
const jsName = hashedName('twinplay', 'js', js);
files.set(wasmName, wasm).set(dataName, data).set(jsName, Buffer.from(js));

const html = readFileSync(join(web, 'index.html'), 'utf8');
files.set('index.html', Buffer.from(replaceOnce(html, "'twinplay.js'", `'${jsName}'`, 'index.html')));
files.set('manifest.webmanifest', readFileSync(join(web, 'manifest.webmanifest')));

// The maskable icon: the launcher may cut it to any shape inside the central 80% circle,
// so the picture shrinks into it on a ground that fills the square.
const svg = readFileSync(iconSvg, 'utf8').replace(/<\?xml[^>]*>\s*/, '');
const maskable = `<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
<defs><linearGradient id="bleed" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#dcefff"/><stop offset="1" stop-color="#c9ecd6"/></linearGradient></defs>
<rect width="512" height="512" fill="url(#bleed)"/>
<svg x="76" y="76" width="360" height="360" viewBox="8 8 240 240">${svg}</svg>
</svg>`;
const icons = [['icon-192.png', svg, 192], ['icon-512.png', svg, 512],
  ['icon-maskable-512.png', maskable, 512], ['apple-touch-icon.png', maskable, 180]];
for (const [name, source, size] of icons)
  files.set(name, execFileSync('rsvg-convert', ['--width', String(size), '--height', String(size), '--format', 'png'],
    { input: source, maxBuffer: 1 << 24 }));
files.set('icon.svg', Buffer.from(svg));

// What a start needs: the page (kept as "./", whatever its options), its code, fonts,
// manifest and favicon. The launcher keeps its own copy of the bigger icons. The cache's
// name covers every file of the build, so any change renames it.
const kept = ['./', jsName, wasmName, dataName, 'manifest.webmanifest', 'icon.svg'];
const build = hashOf(Buffer.concat([...files].flatMap(([name, bytes]) => [Buffer.from(name), bytes])));
let worker = readFileSync(join(web, 'sw.js'), 'utf8');
worker = replaceOnce(worker, "'@BUILD@'", JSON.stringify(build), 'sw.js');
worker = replaceOnce(worker, "['@FILES@']", JSON.stringify(kept), 'sw.js');
files.set('sw.js', Buffer.from(worker));

// The folder holds this build only: files of earlier builds (other hashes) go.
mkdirSync(page, { recursive: true });
for (const name of readdirSync(page)) {
  const base = name.replace(/\.(br|gz)$/, '');
  if (!files.has(base)) rmSync(join(page, name), { recursive: true, force: true });
}
const compressible = (name) => !name.endsWith('.png');
for (const [name, bytes] of files) {
  const path = join(page, name);
  let same = false;
  try { same = readFileSync(path).equals(bytes); } catch { /* new file */ }
  if (same && compressible(name) && statSync(`${path}.br`, { throwIfNoEntry: false })) continue;
  writeFileSync(path, bytes);
  for (const suffix of ['.br', '.gz']) rmSync(path + suffix, { force: true });
  if (!compressible(name)) continue;
  const br = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
    [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  const gz = gzipSync(bytes, { level: 9 });
  // Written after the file itself: the server takes a sibling only if it is not older.
  if (br.length < bytes.length) writeFileSync(`${path}.br`, br);
  if (gz.length < bytes.length) writeFileSync(`${path}.gz`, gz);
}
console.log(`page ${build}: ${[...files.keys()].join(' ')}`);
