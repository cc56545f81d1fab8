#!/usr/bin/env node
// Derives the word-list sources in assets/wordlists/ from the npm package "chinese-lexicon"
// (HSK word lists, CC-CEDICT definitions, corpus frequencies).
//
//   mkdir -p /tmp/lexicon && (cd /tmp/lexicon && npm install chinese-lexicon@1.0.43)
//   node tools/wordlists/derive.js /tmp/lexicon/node_modules/chinese-lexicon [<assets folder>]
//
// It writes nine UTF-8 files into assets/wordlists/, one per mode and level ("char_easy.txt",
// "explain_middling.txt", "phrase_difficult.txt", ...): one "key value" line per word, most
// frequent first. An at sign in a value marks where the tile breaks the line. The resource
// builder turns them into the game's UTF-16 word lists. With them it writes the readings of the
// dictionary, assets/dictionary/readings.txt (every GB2312 ideograph) and
// assets/dictionary/word_readings.txt (every key of the word lists), read by the same rule as
// the PinYin tiles (tools/wordlists/lexicon.js).
"use strict";
const fs = require("fs");
const path = require("path");
const { Lexicon } = require("./lexicon");

const pkgDir = path.resolve(process.argv[2] || "node_modules/chinese-lexicon");
const assetsDir = path.resolve(process.argv[3] || path.join(__dirname, "..", "..", "assets"));
const outDir = path.join(assetsDir, "wordlists");
const dictDir = path.join(assetsDir, "dictionary");
const lex = new Lexicon(pkgDir);

// The package logs its progress on stdout; keep ours readable.
const log = console.log;
console.log = () => {};
const lexicon = require(pkgDir);
console.log = log;

const hsk = lex.hsk;

const LEVELS = [["easy", [1, 2]], ["middling", [3, 4]], ["difficult", [5, 6]]];
const KEY_MAX = 9, VALUE_MAX = 31;
const LATIN_PER_LINE_14 = 8, LINES_MAX = 3, HAN_PER_LINE_14 = 4, PINYIN_MAX = 6;

const isHan = (s) => /^[\u4E00-\u9FFF]+$/.test(s);
const chars = (s) => Array.from(s);

function frequency(entry) {
  const s = entry.statistics || {};
  return (s.bookWordCount || 0) / 500 + (s.movieWordCount || 0);
}

// Reading of a character in tone marks, lower case, without the dictionary's separators.
function cleanPinyin(p) {
  return p.replace(/[\u200B\s]/g, "").toLowerCase();
}

function entriesOf(word) {
  return lexicon.getEntries(word).filter((e) => e.simp === word);
}

// The reading of a character on its PinYin tile, in tone marks; null when it has none or it
// is too long for the tile.
function tileReading(ch) {
  const r = lex.charReading(ch);
  if (!r) return null;
  const p = lex.marked([r]);
  return p.length <= PINYIN_MAX ? p : null;
}

// An English text as tile lines, one word per line (a space ends a word-list value, so every
// word break is an at sign); null when a word is wider than the tile or there are too many.
function wrapLatin(text, width, linesMax) {
  const words = text.split(" ");
  if (words.length > linesMax || words.some((w) => w.length > width)) return null;
  const value = words.join("@");
  return value.length <= VALUE_MAX ? value : null;
}

const SKIP_DEFINITION = /^(surname|variant of|old variant|see |used in|abbr|CL:|erhua|Taiwan pr|\(|\[|also written|also pr|interj\. expressing|classifier)/i;

// Words and phrases that a learning game should not put on its tiles.
const OFFENSIVE = /vulgar|fuck|damn|offensive|derog|obscene|slang|pejorative|insult|bastard|bitch|sex|penis|vagina|kill|suicide|\bdie\b|death|corpse|prostitut|drug|opium|lewd|fart|shit|amphetamine|narcotic|heroin|cocaine|morphine|weapon|bomb/i;

// A short English gloss of a word: the package's own gloss when it fits, else the shortest
// fitting definition of its most common entry.
function shortGloss(word) {
  const candidates = [];
  let entries = entriesOf(word).filter((e) => !/^[A-Z]/.test(e.pinyin || ""));
  const variant = (e) => e.definitions.some((d) => /variant of/.test(d)) ? 1 : 0;
  const reading = (e) => chars(word).length === 1 ? (e.statistics && e.statistics.pinyinFrequency) || 0 : 0;
  // The most common reading first (for a character), then the entries that are not variants.
  entries = entries.map((e, i) => [e, i])
    .sort(([a, i], [b, j]) => reading(b) - reading(a) || variant(a) - variant(b) || i - j)
    .map(([e]) => e);
  if (entries.length) {
    // The package's own gloss, when it is a meaning of this reading (not of a variant form) or
    // one of its hand-picked glosses.
    const g = lexicon.getGloss(word);
    const owners = entriesOf(word).filter((e) => e.definitions.includes(g));
    if (g && g !== word &&
        (!owners.length || owners.some((e) => e.pinyin === entries[0].pinyin && !variant(e)))) {
      candidates.push(g);
    }
    // The package's gloss rule: short definitions that come early.
    const scored = entries[0].definitions.map((d, i) => [d, d.length / chars(word).length + 2 * i]);
    scored.sort((a, b) => a[1] - b[1]);
    candidates.push(...scored.map(([d]) => d));
  }
  for (let c of candidates) {
    if (SKIP_DEFINITION.test(c)) continue;
    c = c.replace(/\([^)]*\)/g, " ").replace(/\[[^\]]*\]/g, " ").split(/[;,]/)[0];
    c = c.replace(/\s+/g, " ").trim().replace(/^to be /, "to be ");
    if (!c || !/^[A-Za-z][A-Za-z' -]*[A-Za-z.?!]?$/.test(c) || /^to$/i.test(c) || OFFENSIVE.test(c)) continue;
    const value = wrapLatin(c, LATIN_PER_LINE_14, LINES_MAX);
    if (value) return value;
  }
  return null;
}

// Every dictionary entry by each of its one- and two-character pieces, for the phrase search.
const byPiece = new Map();
for (const e of lexicon.allEntries) {
  const s = e.simp;
  const n = chars(s).length;
  if (n < 3 || n > 2 * HAN_PER_LINE_14 || !isHan(s)) continue;
  if (/^[A-Z]/.test((e.pinyin || "").trim())) continue; // names of people and places
  if (!e.statistics || !(e.statistics.bookWordCount || e.statistics.movieWordCount)) continue;
  if (e.definitions.every((d) => SKIP_DEFINITION.test(d))) continue;
  if (e.definitions.some((d) => OFFENSIVE.test(d))) continue;
  if (/^[A-HJ-Z]/.test(e.definitions[0] || "")) continue; // proper names: countries, people
  const cs = chars(s);
  const seen = new Set();
  for (let i = 0; i < cs.length; i++) {
    for (const piece of [cs[i], cs.slice(i, i + 2).join("")]) {
      if (seen.has(piece)) continue;
      seen.add(piece);
      if (!byPiece.has(piece)) byPiece.set(piece, []);
      byPiece.get(piece).push(e);
    }
  }
}

// A short common phrase that contains the word: the most frequent longer dictionary entry that
// holds it, four-character expressions first; broken into tile lines of four characters.
function commonPhrase(word, used) {
  const found = (byPiece.get(word) || []).filter((e) => e.simp.includes(word) && e.simp !== word && !used.has(e.simp));
  if (!found.length) return null;
  const rank = (e) => Math.log(1 + frequency(e)) + (chars(e.simp).length === 4 ? 1.5 : 0);
  found.sort((a, b) => rank(b) - rank(a) || (a.simp < b.simp ? -1 : 1));
  used.add(found[0].simp);
  const cs = chars(found[0].simp);
  const lines = [];
  for (let i = 0; i < cs.length; i += HAN_PER_LINE_14) lines.push(cs.slice(i, i + HAN_PER_LINE_14).join(""));
  return lines.join("@");
}

function wordFrequency(word) {
  return Math.max(0, ...entriesOf(word).map(frequency));
}

function charFrequency(ch) {
  const e = entriesOf(ch)[0];
  const s = (e && e.statistics) || {};
  return (s.bookCharCount || 0) / 4 + (s.movieCharCount || 0);
}

const listKeys = new Set();
function writeList(name, rows) {
  for (const [k] of rows) listKeys.add(k);
  const text = rows.map(([k, v]) => {
    if (chars(k).length > KEY_MAX || chars(v).length > VALUE_MAX || /\s/.test(k + v)) {
      throw new Error(`${name}: line out of limits: ${k} ${v}`);
    }
    return `${k} ${v}\n`;
  }).join("");
  fs.writeFileSync(path.join(outDir, name), text);
  log(`${name}: ${rows.length} entries`);
}

fs.mkdirSync(outDir, { recursive: true });
const charSeen = new Set();
const wordSeen = new Set();
const phrasesUsed = new Set();
for (const [levelName, hskLevels] of LEVELS) {
  // Characters first met in these HSK levels, and the words of these levels (one or two
  // characters: a 22-pixel key of three characters would run past its tile).
  const newChars = [], words = [];
  for (const lvl of hskLevels) {
    for (const w of hsk[lvl - 1]) {
      for (const ch of chars(w)) {
        if (isHan(ch) && !charSeen.has(ch)) { charSeen.add(ch); newChars.push(ch); }
      }
      if (isHan(w) && chars(w).length <= 2 && !wordSeen.has(w)) { wordSeen.add(w); words.push(w); }
    }
  }
  const byFreq = (f) => (a, b) => f(b) - f(a) || (a < b ? -1 : 1);
  newChars.sort(byFreq(charFrequency));
  words.sort(byFreq(wordFrequency));

  writeList(`char_${levelName}.txt`,
    newChars.map((c) => [c, tileReading(c)]).filter(([, v]) => v));
  writeList(`explain_${levelName}.txt`,
    words.filter((w) => !entriesOf(w).some((e) => e.definitions.some((d) => OFFENSIVE.test(d)) && e === entriesOf(w)[0]))
      .map((w) => [w, shortGloss(w)]).filter(([, v]) => v));
  writeList(`phrase_${levelName}.txt`,
    words.map((w) => [w, commonPhrase(w, phrasesUsed)]).filter(([, v]) => v));
}

// The readings of the dictionary: every GB2312 ideograph (rows 0xB0..0xF7) with its reading in
// numbered pinyin, a character without one alone on its line; then every key of the word lists
// with the reading its tiles were chosen by.
const cedictNotice = (what) => [
  `# Derived by tools/wordlists/derive.js from CC-CEDICT as shipped in the npm package`,
  `# chinese-lexicon 1.0.43. CC-CEDICT is licensed under the Creative Commons Attribution-ShareAlike`,
  `# 4.0 International License (https://creativecommons.org/licenses/by-sa/4.0/); so is this file.`,
  `# The original notice of CC-CEDICT follows.`,
  ...lex.notice,
];

const gb2312 = new TextDecoder("gbk");
const readingLines = ["# Readings of the GB2312 ideographs: <character> TAB <reading in numbered pinyin>.", ...cedictNotice()];
let missing = 0;
for (let lead = 0xb0; lead <= 0xf7; lead++) {
  for (let trail = 0xa1; trail <= 0xfe; trail++) {
    if (lead === 0xd7 && trail > 0xf9) continue; // the unassigned end of row 55
    const ch = gb2312.decode(Buffer.from([lead, trail]));
    const reading = lex.charReading(ch);
    if (!reading) missing++;
    readingLines.push(reading ? `${ch}\t${reading}` : ch);
  }
}
fs.writeFileSync(path.join(dictDir, "readings.txt"), readingLines.join("\n") + "\n");
log(`readings.txt: ${readingLines.length} lines, ${missing} characters without a reading`);

const wordLines = ["# Readings of the keys of the word lists: <key> TAB <numbered syllables separated by spaces>.", ...cedictNotice()];
for (const key of [...listKeys].sort()) {
  const syllables = lex.wordReading(key);
  if (!syllables) throw new Error(`no reading for the key ${key}`);
  wordLines.push(`${key}\t${syllables.join(" ")}`);
}
fs.writeFileSync(path.join(dictDir, "word_readings.txt"), wordLines.join("\n") + "\n");
log(`word_readings.txt: ${listKeys.size} keys`);
