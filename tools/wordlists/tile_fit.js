// Whether a text fits on a board tile, laid out as the tile draws it: the glyph font advances
// every character below U+2000 by half its size and every other one by its size, a line feed
// starts the next line one size lower, and the tile centres the text's box on its 60-pixel
// picture. The ink of a line may reach 1 pixel right of its box (the bold glyphs) and, for
// Chinese characters, 1 pixel left of it; up to 1 pixel above its cell, and down to 1 pixel
// below it for Chinese characters or Latin letters with descenders, to 0.9 of the size for
// other Latin text. The ink must keep a margin of 2 pixels
// inside the face (the rounded square 2.5 pixels in from the picture's edges) and stay clear of
// the colour mark in the lower right corner (drawn inside a circle of radius 5.2 around
// (48.5, 48.5)). tools/resbuilder/tile_text_fit.cpp holds the same rule, and the word-list tests
// check it against the game's glyph font.
"use strict";

const TILE = 60;
const LOW = 2.5 + 2, HIGH = TILE - 2.5 - 2;
const MARK = { x: TILE - 2.5 - 9, y: TILE - 2.5 - 9, r: 5.2 };
const INK_LEFT = 1, INK_RIGHT = 1, INK_TOP = 1, INK_BELOW = 1, LATIN_BASELINE = 0.9;
const LATIN_LINES = 3, HAN_LINES = 2, HAN_PER_LINE = 3;

const advance = (ch, size) => (ch.codePointAt(0) >= 0x2000 ? size : Math.round(size * 0.5));
const isHan = (ch) => /[\u3400-\u9FFF]/.test(ch);
// Latin text whose ink stays above the baseline.
const aboveBaseline = (line) => /^[A-Za-fhik-orstuvwxzāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü'!?.\-]*$/.test(line);

// Null when the text (lines ended by "\n") fits at a font of `size` pixels, else why not.
function misfit(text, size) {
  const lines = text.split("\n");
  const han = Array.from(text).some(isHan);
  if (lines.length > (han ? HAN_LINES : LATIN_LINES)) return `${lines.length} lines`;
  if (han && lines.some((l) => Array.from(l).length > HAN_PER_LINE)) return `a line of more than ${HAN_PER_LINE} characters`;
  const widths = lines.map((line) => Array.from(line).reduce((w, ch) => w + advance(ch, size), 0));
  const cx = Math.max(...widths), cy = size * lines.length;
  const left = cx < TILE ? Math.trunc((TILE - cx) / 2) : 0;
  const top = Math.trunc((TILE - cy) / 2);
  for (let i = 0; i < lines.length; i++) {
    const bottom = han || !aboveBaseline(lines[i]) ? size + INK_BELOW : LATIN_BASELINE * size;
    const x0 = left - (han ? INK_LEFT : 0), x1 = left + widths[i] + INK_RIGHT;
    const y0 = top + i * size - INK_TOP, y1 = top + i * size + bottom;
    if (x0 < LOW || x1 > HIGH || y0 < LOW || y1 > HIGH) return `line ${i + 1} reaches past the face's margin`;
    const dx = Math.max(x0 - MARK.x, 0, MARK.x - x1), dy = Math.max(y0 - MARK.y, 0, MARK.y - y1);
    if (dx * dx + dy * dy < MARK.r * MARK.r) return `line ${i + 1} runs into the colour mark`;
  }
  return null;
}

module.exports = { misfit };
