// The web app's icons, drawn here rather than kept as pictures: an aircraft climbing off a
// green runway on the page's night-blue, at the sizes phones ask for (180 for the home screens
// that read apple-touch-icon, 192 and 512 for the manifest) and a maskable 512 whose drawing
// keeps inside the middle 80 % a launcher may crop to. Called by web/site.mjs; Node only.
import { encodePng } from './png.mjs';

const TOP = [0x1b, 0x3a, 0x66];
const BOTTOM = [0x10, 0x1a, 0x2a];
const RUNWAY = [0x6e, 0xf0, 0xb4];
const AIRCRAFT = [0xe8, 0xee, 0xf8];
const CORNER = 0.22;  // corner radius of the plain icon's rounded square, a share of its side
const SAMPLES = 4;    // samples a pixel along each axis, for smooth edges

// Shapes in the unit square, y down.
const RUNWAY_SHAPE = [[0.40, 1.0], [0.60, 1.0], [0.535, 0.6], [0.465, 0.6]];
const AIRCRAFT_SHAPE = [[0.5, 0.16], [0.55, 0.38], [0.82, 0.56], [0.82, 0.6], [0.555, 0.53],
  [0.545, 0.7], [0.63, 0.76], [0.63, 0.79], [0.5, 0.76], [0.37, 0.79], [0.37, 0.76],
  [0.455, 0.7], [0.445, 0.53], [0.18, 0.6], [0.18, 0.56], [0.45, 0.38]];

function inside(shape, x, y) {
  let hit = false;
  for (let i = 0, j = shape.length - 1; i < shape.length; j = i++) {
    const [xi, yi] = shape[i];
    const [xj, yj] = shape[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) hit = !hit;
  }
  return hit;
}

function inRoundedSquare(x, y) {
  const dx = Math.max(CORNER - x, x - (1 - CORNER), 0);
  const dy = Math.max(CORNER - y, y - (1 - CORNER), 0);
  return dx * dx + dy * dy <= CORNER * CORNER;
}

// Scales a shape about the middle, for the maskable icon's safe zone.
function shrink(shape, scale) {
  return shape.map(([x, y]) => [0.5 + (x - 0.5) * scale, 0.5 + (y - 0.5) * scale]);
}

// One icon's RGBA pixels: `maskable` fills the square edge to edge.
function draw(size, maskable) {
  const runway = maskable ? shrink(RUNWAY_SHAPE, 0.8) : RUNWAY_SHAPE;
  const aircraft = maskable ? shrink(AIRCRAFT_SHAPE, 0.8) : AIRCRAFT_SHAPE;
  const pixels = Buffer.alloc(size * size * 4);
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < SAMPLES; sy++) {
        for (let sx = 0; sx < SAMPLES; sx++) {
          const x = (px + (sx + 0.5) / SAMPLES) / size;
          const y = (py + (sy + 0.5) / SAMPLES) / size;
          if (!maskable && !inRoundedSquare(x, y)) continue;
          let colour = TOP.map((top, c) => top + (BOTTOM[c] - top) * y);
          if (inside(runway, x, y)) colour = RUNWAY;
          if (inside(aircraft, x, y)) colour = AIRCRAFT;
          for (let c = 0; c < 3; c++) sum[c] += colour[c];
          sum[3] += 1;
        }
      }
      const at = (py * size + px) * 4;
      const covered = sum[3];
      for (let c = 0; c < 3; c++) pixels[at + c] = covered ? Math.round(sum[c] / covered) : 0;
      pixels[at + 3] = Math.round((255 * covered) / (SAMPLES * SAMPLES));
    }
  }
  return pixels;
}

// [{ name, size, purpose, png }] for every icon the site carries.
export function drawIcons() {
  return [
    { name: 'icon-180.png', size: 180, purpose: 'any', maskable: false },
    { name: 'icon-192.png', size: 192, purpose: 'any', maskable: false },
    { name: 'icon-512.png', size: 512, purpose: 'any', maskable: false },
    { name: 'icon-maskable-512.png', size: 512, purpose: 'maskable', maskable: true },
  ].map((icon) => ({ ...icon, png: encodePng(icon.size, icon.size, draw(icon.size, icon.maskable)) }));
}
