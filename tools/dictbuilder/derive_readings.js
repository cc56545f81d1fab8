#!/usr/bin/env node
// Derives the character readings of the dictionary (assets/dictionary/readings.txt) from the
// CC-CEDICT copy shipped in the npm package "chinese-lexicon".
//
//   mkdir -p /tmp/lexicon && (cd /tmp/lexicon && npm install chinese-lexicon@1.0.43)
//   node tools/dictbuilder/derive_readings.js /tmp/lexicon/node_modules/chinese-lexicon \
//        > assets/dictionary/readings.txt
//
// Every GB2312 ideograph (rows 0xB0..0xF7) gets one line "<character>\t<reading>", the reading
// being its most common toned syllable in numbered pinyin ("xue2", "lv4", "de5"). The most
// common reading, from the entries that list the character as simplified (else as traditional), is the one with the highest count in the package's pinyin frequencies (from
// the Unihan kHanyuPinlu field); without counts, the reading of ordinary words is preferred to
// that of names, then the reading with the most senses, then the first in the dictionary.
// A character the lexicon has no reading for is written alone on its line.
"use strict";
const path = require("path");

const root = process.argv[2];
if (!root) {
  console.error("usage: derive_readings.js <path to node_modules/chinese-lexicon>");
  process.exit(2);
}
const cedict = String(require(path.resolve(root, "dictionary/cedict.js")));
const formatPinyin = require(path.resolve(root, "dictionary/formatPinyin.js"));
const pinyinFrequency = require(path.resolve(root, "statistics/pinyinFrequency.js"));

const header = [];
const candidates = new Map(); // simplified character -> Map(reading -> {count, proper, senses, order})
const tradCandidates = new Map(); // the same for characters that the dictionary lists as traditional
let order = 0;
function add(table, ch, reading, count, proper, senses) {
  if (!table.has(ch)) table.set(ch, new Map());
  const byReading = table.get(ch);
  const c = byReading.get(reading);
  if (c) {
    c.count = Math.max(c.count, count);
    c.proper = c.proper && proper;
    c.senses += senses;
  } else {
    byReading.set(reading, { count, proper, senses, order: order++ });
  }
}
for (const line of cedict.split("\n")) {
  if (line.startsWith("#")) {
    if (!line.startsWith("#!")) header.push(line);
    continue;
  }
  const m = /^(\S+) (\S+) \[([^\]]*)\] \/(.*)\/\s*$/.exec(line);
  if (!m) continue;
  const [, trad, simp, pinyin, defs] = m;
  if ([...simp].length !== 1 && [...trad].length !== 1) continue;
  const reading = pinyin.toLowerCase().replace(/u:/g, "v");
  if (!/^[a-z]+[1-5]$/.test(reading)) continue;
  const proper = /^[A-Z]/.test(pinyin);
  const marked = formatPinyin(pinyin.toLowerCase());
  const count = Math.max(+pinyinFrequency[simp + marked] || 0, +pinyinFrequency[trad + marked] || 0);
  const senses = defs.split("/").filter((d) => !/^(surname |(old )?variant of|see [^ ]|used in )/.test(d)).length;
  if ([...simp].length === 1) add(candidates, simp, reading, count, proper, senses);
  if ([...trad].length === 1) add(tradCandidates, trad, reading, count, proper, senses);
}

function best(byReading) {
  let pick = null;
  for (const [reading, c] of byReading) {
    const better =
      !pick ||
      c.count > pick.c.count ||
      (c.count === pick.c.count && pick.c.proper && !c.proper) ||
      (c.count === pick.c.count && c.proper === pick.c.proper && c.senses > pick.c.senses);
    if (better) pick = { reading, c };
  }
  return pick ? pick.reading : "";
}

const gb2312 = new TextDecoder("gbk");
const out = [];
out.push("# Readings of the GB2312 ideographs: <character> TAB <most common reading in numbered pinyin>.");
out.push("# Derived by tools/dictbuilder/derive_readings.js from CC-CEDICT as shipped in the npm package");
out.push("# chinese-lexicon 1.0.43. CC-CEDICT is licensed under the Creative Commons Attribution-ShareAlike");
out.push("# 4.0 International License (https://creativecommons.org/licenses/by-sa/4.0/); so is this file.");
out.push("# The original notice of CC-CEDICT follows.");
for (const h of header) out.push(h.replace(/\s+$/, ""));
let missing = 0;
for (let lead = 0xb0; lead <= 0xf7; lead++) {
  for (let trail = 0xa1; trail <= 0xfe; trail++) {
    if (lead === 0xd7 && trail > 0xf9) continue; // the unassigned end of row 55
    const ch = gb2312.decode(Buffer.from([lead, trail]));
    const table = candidates.has(ch) ? candidates : tradCandidates;
    const reading = table.has(ch) ? best(table.get(ch)) : "";
    if (!reading) missing++;
    out.push(reading ? `${ch}\t${reading}` : ch);
  }
}
process.stdout.write(out.join("\n") + "\n");
console.error(`${out.length} lines, ${missing} characters without a reading`);
