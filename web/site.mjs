// Finishes the built site for a phone (scripts/web runs it after the web build): the web app's
// manifest and icons, the service worker with this build's version (a hash of every file it
// caches) and file list, and pre-compressed copies (.br and .gz) of the large files that
// web/serve.mjs sends to browsers that take them. Compresses again only what changed.
//   node web/site.mjs SITE_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { drawIcons } from './icons.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
export const COMPRESSED = ['game.wasm', 'game.data', 'game.js'];
const GAME_FILES = ['index.html', 'game.js', 'game.wasm', 'game.data', 'manifest.webmanifest'];

function compress(file) {
  const source = fs.statSync(file);
  const variants = [
    ['.br', (bytes) => zlib.brotliCompressSync(bytes, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } })],
    ['.gz', (bytes) => zlib.gzipSync(bytes, { level: 9 })],
  ];
  for (const [suffix, squeeze] of variants) {
    const target = file + suffix;
    if (fs.existsSync(target) && fs.statSync(target).mtimeMs >= source.mtimeMs) continue;
    fs.writeFileSync(target, squeeze(fs.readFileSync(file)));
  }
}

function finish(site) {
  for (const file of ['index.html', 'game.js', 'game.wasm', 'game.data']) {
    if (!fs.existsSync(path.join(site, file))) throw new Error(`${path.join(site, file)} is missing`);
  }
  fs.copyFileSync(path.join(here, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));
  fs.mkdirSync(path.join(site, 'icons'), { recursive: true });
  const icons = drawIcons().map((icon) => {
    fs.writeFileSync(path.join(site, 'icons', icon.name), icon.png);
    return `icons/${icon.name}`;
  });
  const cached = [...GAME_FILES, ...icons];
  const hash = crypto.createHash('sha256');
  for (const file of cached) hash.update(file).update(fs.readFileSync(path.join(site, file)));
  const version = hash.digest('hex').slice(0, 16);
  const worker = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
    .replace('@VERSION@', version)
    .replace('@FILES@', JSON.stringify(['./', ...cached]));
  fs.writeFileSync(path.join(site, 'sw.js'), worker);
  for (const file of COMPRESSED) compress(path.join(site, file));
  console.log(`site: ${site} finished, build ${version}`);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  if (process.argv.length !== 3) {
    console.error('usage: node web/site.mjs SITE_DIR');
    process.exit(2);
  }
  try {
    finish(path.resolve(process.argv[2]));
  } catch (error) {
    console.error(`site: ${error.message}`);
    process.exit(1);
  }
}
