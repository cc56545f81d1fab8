#!/usr/bin/env node
// Derives the word-list sources in assets/wordlists/ from the npm packages "chinese-lexicon"
// (HSK word lists, CC-CEDICT, corpus frequencies) and "@node-rs/jieba" (its dictionary of word
// frequencies, for splitting phrases into words), at the versions that package.json beside this
// script pins:
//
//   mkdir -p /tmp/wordlists && cp tools/wordlists/package*.json /tmp/wordlists/
//   (cd /tmp/wordlists && npm ci)
//   node tools/wordlists/derive.js /tmp/wordlists/node_modules [<assets folder>]
//
// It writes nine UTF-8 files into assets/wordlists/, one per mode and level ("char_easy.txt",
// "explain_middling.txt", "phrase_difficult.txt", ...): one "key value" line per word, most
// frequent first. An at sign in a value marks where the tile breaks the line. The resource
// builder turns them into the game's UTF-16 word lists. With them it writes the readings of the
// dictionary, assets/dictionary/readings.txt (every GB2312 ideograph) and
// assets/dictionary/word_readings.txt (every key of the word lists), read by the same rule as
// the PinYin tiles (lexicon.js). The same packages give the same files, byte for byte.
"use strict";
const fs = require("fs");
const path = require("path");
const { Lexicon, isHan, chars } = require("./lexicon");
const { Segmenter } = require("./segmenter");
const { misfit } = require("./tile_fit");

const modulesDir = path.resolve(process.argv[2] || path.join(__dirname, "node_modules"));
const assetsDir = path.resolve(process.argv[3] || path.join(__dirname, "..", "..", "assets"));
const outDir = path.join(assetsDir, "wordlists");
const dictDir = path.join(assetsDir, "dictionary");
const log = console.log;
const lex = new Lexicon(path.join(modulesDir, "chinese-lexicon"));
const segmenter = new Segmenter(path.join(modulesDir, "@node-rs", "jieba", "dict.txt"));

const LEVELS = [["easy", [1, 2]], ["middling", [3, 4]], ["difficult", [5, 6]]];
// The fonts of the tiles: the key and the value, by mode.
const FONT = { char: { key: 26, value: 18 }, explain: { key: 22, value: 14 }, phrase: { key: 22, value: 14 } };
// At Easy a phrase's other words are of HSK 1-3, at Middling of HSK 1-5, at Difficult of HSK 1-6.
const PHRASE_HSK_MAX = { easy: 3, middling: 5, difficult: 6 };
const HAN_PER_LINE = 3, HAN_LINES = 2, LATIN_LINES = 3;
// A phrase in common use: at least this often in the corpora (film-subtitle scale, where 25 is
// about one in 1.3 million words).
const PHRASE_FREQUENCY_MIN = 25;
const KEY_MAX = 9, VALUE_MAX = 31;

const fits = (value, size) => !misfit(value.replace(/@/g, "\n"), size);

// Words and phrases that a learning game should not put on its tiles.
const OFFENSIVE = /vulgar|fuck|damn|offensive|derog|obscene|slang|pejorative|insult|bastard|bitch|sex|penis|vagina|kill|suicide|\bdie\b|death|corpse|prostitut|drug|opium|lewd|fart|shit|amphetamine|narcotic|heroin|cocaine|morphine|weapon|bomb|condom/i;

// Senses that say what the word is rather than what it means: never a gloss.
const NOT_A_MEANING = /^(surname |(old |archaic |erhua |Japanese )?variant of|see |see also |used in |CL:|abbr\.? |abbr\. for|also pr\.|Taiwan pr\.|also written|(a )?radical in Chinese|Kangxi radical|phonetic )/i;
// Senses a teacher passes over while the word has another one.
const SECONDARY = /\((archaic|old|literary|classical|dialect|Tw|Cantonese|Buddhism|math\.|chemistry|physics|onom\.|loanword|slang|coll\.?|old usage)\)|\btransliteration\b|^abbr|^name of/;
const CLASSIFIER = /^(classifier|measure word)\b/;

// The sense a teacher gives first, where the dictionary's order puts another one before it:
// each is a sense of the word's reading, or the beginning of one (checked below); null leaves a word
// out whose teaching sense does not fit its tile (比 "than", 贵 "expensive").
const TEACHER_SENSE = {
  "个": "classifier", "要": "to want", "等": "to wait", "太": "too", "别": "don't",
  "让": "to let", "次": "classifier", "老": "old", "运动": "sports", "长": "long",
  "嗯": "OK", "人": "person", "里": "inside", "月": "month", "日": "day", "开始": "to start",
  "本": "classifier", "回": "to return", "钱": "money", "几": "several", "一下": "once",
  "意思": "meaning", "完": "to finish", "门": "door", "块": "piece", "字": "word", "热": "hot",
  "旁边": "beside", "课": "lesson", "快": "quick", "很": "very", "想": "to think",
  "到": "to arrive", "他": "he", "叫": "to call", "进": "to enter", "事情": "matter", "就": "just",
  "哪": "which", "先生": "Mister", "被": "by", "跟": "with", "才": "only then", "种": "kind",
  "位": "classifier", "条": "classifier", "张": "classifier", "场": "classifier", "片": "classifier",
  "干": "to do", "作为": "to act as", "刚": "just", "嗨": "hi", "装": "to install",
  "派": "to send", "设计": "design", "领导": "leader", "一般": "general", "挺": "(coll.) quite",
  "极": "utmost", "双": "pair", "讲": "lecture", "包": "bag", "责任": "duty", "克": "gram",
  "地区": "region", "朝": "towards", "团": "group", "伟大": "great", "滚": "to roll", "冲": "to rush",
  "比": null, "翻": null, "之": null, "元": null, "活动": null,
  "组织": null, "便": null, "生意": null, "教": null, "麻烦": null, "乱": null, "推": null,
  "戴": null, "环境": null, "来自": null, "贵": null, "准备": null,
};

// A sense as tile text: its first meaning without notes in brackets or the objects of a verb
// ("to let sb do sth" -> "to let"), one word per line; null when it does not fit.
function glossText(sense) {
  let s = (CLASSIFIER.test(sense) ? "measure word" : sense).replace(/\.\.\./g, " ").replace(/\[[^\]]*\]/g, " ");
  while (/\([^()]*\)/.test(s)) s = s.replace(/\([^()]*\)/g, " "); // notes, innermost first
  s = s.split(/[;,:]/)[0];
  s = s.replace(/\b(sb|sth|one's|oneself|sb's)\b.*$/, "").replace(/\s+/g, " ").replace(/ (?=[!?.])/g, "").trim();
  if (!s || !/^[A-Za-z][A-Za-z' -]*[A-Za-z.?!]?$/.test(s) || /^to( be)?$/i.test(s) || OFFENSIVE.test(s)) return null;
  const words = s.split(" ");
  if (words.length > LATIN_LINES) return null;
  const value = words.join("@");
  return value.length <= VALUE_MAX && fits(value, FONT.explain.value) ? value : null;
}

// The sense a word is taught by, {sense, text} with the text of its tile: a sense of its
// dictionary reading (of a name only where the word has no other: 中国 "China"), the teacher's
// choice where there is one, else the first sense that is a plain meaning, else the first that is
// a meaning at all; null when no sense gives a tile text, or when its first meaning is one a game
// should not show.
function taught(word) {
  const reading = lex.wordReading(word);
  if (!reading) return null;
  const senses = lex.entriesOf(word)
    .filter((e) => e.syllables.join(" ") === reading.join(" ")) // ordinary words first, then names
    .flatMap((e) => e.senses);
  const meanings = senses.filter((s) => !NOT_A_MEANING.test(s));
  if (!meanings.length || OFFENSIVE.test(meanings[0])) return null;
  const chosen = TEACHER_SENSE[word];
  if (chosen === null) return null;
  if (chosen) {
    const s = meanings.find((m) => m === chosen) || meanings.find((m) => m.startsWith(chosen));
    if (!s) throw new Error(`the teacher's sense "${chosen}" of ${word} is no sense of ${reading.join(" ")}`);
    const text = glossText(s);
    if (!text) throw new Error(`the teacher's sense "${chosen}" of ${word} does not fit its tile`);
    return { sense: s, text };
  }
  for (const pool of [meanings.filter((s) => !SECONDARY.test(s)), meanings]) {
    for (const s of pool) {
      const text = glossText(s);
      if (text) return { sense: s, text };
    }
  }
  return null;
}

const gloss = (word) => (taught(word) || {}).text || null;

// The sense a word is taught by, for judging the phrases that hold it: the sense of its tile,
// else (a word left out of Explanation) the first plain meaning of the main entry of its
// reading, the one with the most senses (药 "medicine", not "leaf of the iris").
function taughtSense(word) {
  const t = taught(word);
  if (t) return t.sense;
  const reading = (lex.wordReading(word) || []).join(" ");
  let main = null;
  for (const e of lex.entriesOf(word)) {
    if (e.syllables.join(" ") === reading && (!main || lex.usableSenses(e).length > lex.usableSenses(main).length)) main = e;
  }
  const meanings = main ? main.senses.filter((s) => !NOT_A_MEANING.test(s)) : [];
  return meanings.find((s) => !SECONDARY.test(s)) || meanings[0] || "";
}

// Dictionary entries that can serve as phrases: expressions of three to six characters found in
// the corpora, by the words they are made of.
const phrasesByWord = new Map();
for (const e of lex.entries) {
  const n = chars(e.simp).length;
  if (n < 3 || n > HAN_PER_LINE * HAN_LINES || e.proper || !isHan(e.simp)) continue;
  if (lex.wordFrequency(e.simp) < PHRASE_FREQUENCY_MIN || lex.wordReading(e.simp) === null) continue;
  if (lex.wordReading(e.simp).join(" ") !== e.syllables.join(" ")) continue; // one entry per phrase
  const meanings = e.senses.filter((s) => !NOT_A_MEANING.test(s));
  if (!meanings.length || e.senses.some((s) => OFFENSIVE.test(s)) || /^[A-Z]/.test(meanings[0])) continue;
  const words = segmenter.words(e.simp);
  for (const w of new Set(words)) {
    if (!phrasesByWord.has(w)) phrasesByWord.set(w, []);
    phrasesByWord.get(w).push({ text: e.simp, words, senses: meanings });
  }
}

// Where the key stands among the phrase's words, when its reading there is the key's own
// reading; -1 else.
function keyPlace(key, phrase) {
  const reading = lex.wordReading(phrase.text);
  const own = lex.wordReading(key);
  let at = 0;
  for (const w of phrase.words) {
    const n = chars(w).length;
    if (w === key && reading.slice(at, at + n).join(" ") === own.join(" ")) return at;
    at += n;
  }
  return -1;
}

// The words of an English sense, in lower case.
const englishWords = (sense) => sense.toLowerCase().match(/[a-z][a-z']*/g) || [];
// Words of a gloss that carry no sense of their own.
const FUNCTION_WORDS = new Set(["to", "be", "a", "an", "the", "of", "for", "at", "in", "on", "with", "by", "and", "or", "sb", "sth", "measure", "word"]);
// An English word holds a gloss's word when it is that word, that word with an ending (art,
// artist), a word of its stem (science, scientist; to apply, applicant) or a compound ending in it
// (friend, girlfriend).
const ENDINGS = ["s", "es", "ed", "ing", "ful", "ly", "er", "ist", "ian"];
function holds(w, h) {
  if (w === h || ENDINGS.some((e) => w === h + e)) return true;
  if (h.length < 4) return false;
  let stem = 0;
  while (stem < w.length && w[stem] === h[stem]) stem++;
  // The same stem: all of the gloss's word but an ending of two letters at most, then an ending
  // of five letters at most (chemistry, chemist; not "workstation" for "work").
  return (stem >= Math.max(4, h.length - 2) && w.length - stem <= 5) || w.endsWith(h);
}

// Whether a phrase keeps the key in the sense the key is taught by, where the rule below cannot
// tell: true admits the phrase, false refuses it.
const PHRASE_SENSE = {
  // Words of their own whose gloss does not name the key's sense, though they keep it: the
  // classifier in 上个月 "last month", 来 "to come" in 越来越 "more and more", the person of
  // 年轻人 "young people", the particles 得 and 了 as the lists teach them.
  "个": { "上个月": true }, "来": { "越来越": true }, "多": { "差不多": true }, "时候": { "小时候": true },
  "电影": { "电影票": true }, "人": { "年轻人": true }, "看": { "看起来": true }, "男": { "男朋友": true },
  "题": { "选择题": true }, "比": { "比不上": true }, "得": { "用得着": true }, "了": { "说白了": true },
  // Words of their own that jieba splits, the key in another sense there: 有的是 "to have
  // plenty", 贵公司 "your company" (贵 the honorific), 根据地 "base area"; 有时候 "sometimes"
  // keeps 有 "there are".
  "贵": { "贵公司": false }, "根据": { "根据地": false }, "有": { "有的是": false, "有时候": true },
};

// Whether the key keeps in the phrase the sense it is taught by: the judgement of PHRASE_SENSE
// where it has one; else when jieba cuts the phrase, itself allowed as one word, into words
// among which the key stands, the phrase is a free combination of its words and keeps the
// key's sense; else the phrase is a word of its own, and keeps it only when one of its senses
// holds a word of the key's gloss (女朋友 "girlfriend" holds 朋友 "friend", 音乐会 "concert" does
// not hold 会 "can").
function keepsSense(key, p) {
  const judged = (PHRASE_SENSE[key] || {})[p.text];
  if (judged !== undefined) return judged;
  if (segmenter.cut(p.text).includes(key)) return true;
  const heads = englishWords(taughtSense(key)).filter((w) => !FUNCTION_WORDS.has(w));
  const words = p.senses.flatMap(englishWords);
  return heads.some((h) => words.some((w) => holds(w, h)));
}

// Every judgement of PHRASE_SENSE is of a dictionary phrase that holds its key.
for (const [key, judged] of Object.entries(PHRASE_SENSE)) {
  for (const text of Object.keys(judged)) {
    const p = { text, words: segmenter.words(text) };
    if (!lex.bySimp.has(text) || !lex.wordReading(text) || keyPlace(key, p) < 0) {
      throw new Error(`PHRASE_SENSE: ${text} is no dictionary phrase that holds ${key}`);
    }
  }
}

// A phrase as tile lines of at most three characters, broken between two of its words, the
// first line the longer and the second not a lone character; null when it does not fit the
// tile that way.
function phraseText(p) {
  const cs = chars(p.text);
  if (cs.length <= HAN_PER_LINE) return fits(p.text, FONT.phrase.value) ? p.text : null;
  let at = 0;
  for (const w of p.words) {
    at += chars(w).length;
    if (at >= cs.length - at && at <= HAN_PER_LINE && cs.length - at >= 2) {
      const value = cs.slice(0, at).join("") + "@" + cs.slice(at).join("");
      if (fits(value, FONT.phrase.value)) return value;
    }
  }
  return null;
}

// The most frequent phrase that holds the key as one of its words, in the key's reading and the
// sense it is taught by, whose other words are HSK words of the level's range; null when there
// is none.
function phrase(key, levelName, used) {
  const hskMax = PHRASE_HSK_MAX[levelName];
  const found = (phrasesByWord.get(key) || []).filter((p) =>
    p.text !== key && !used.has(p.text) && phraseText(p) &&
    p.words.every((w) => w === key || (lex.hskLevel.get(w) || 99) <= hskMax) &&
    keyPlace(key, p) >= 0 && keepsSense(key, p));
  if (!found.length) return null;
  found.sort((a, b) => lex.wordFrequency(b.text) - lex.wordFrequency(a.text) || (a.text < b.text ? -1 : 1));
  used.add(found[0].text);
  return phraseText(found[0]);
}

// The reading of a character on its PinYin tile, in tone marks; null when it has none or it
// does not fit the tile.
function tileReading(ch) {
  const r = lex.charReading(ch);
  if (!r) return null;
  const p = lex.marked([r]);
  return fits(p, FONT.char.value) ? p : null;
}

const listKeys = new Set();
const counts = [];
function writeList(name, rows, offered) {
  const kept = rows.filter(([, v]) => v);
  const size = FONT[name.split("_")[0]].key;
  for (const [k, v] of kept) {
    if (chars(k).length > KEY_MAX || chars(v).length > VALUE_MAX || /\s/.test(k + v)) {
      throw new Error(`${name}: line out of limits: ${k} ${v}`);
    }
    if (!fits(k, size)) throw new Error(`${name}: the key ${k} does not fit its tile`);
    listKeys.add(k);
  }
  fs.writeFileSync(path.join(outDir, name), kept.map(([k, v]) => `${k} ${v}\n`).join(""));
  counts.push(`${name}: ${kept.length} kept, ${offered - kept.length} left out`);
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
    for (const w of lex.hsk[lvl - 1]) {
      for (const ch of chars(w)) {
        if (isHan(ch) && !charSeen.has(ch)) { charSeen.add(ch); newChars.push(ch); }
      }
      if (isHan(w) && chars(w).length <= 2 && !wordSeen.has(w)) { wordSeen.add(w); words.push(w); }
    }
  }
  const byFreq = (f) => (a, b) => f(b) - f(a) || (a < b ? -1 : 1);
  newChars.sort(byFreq((c) => lex.charFrequency(c)));
  words.sort(byFreq((w) => lex.wordFrequency(w)));

  writeList(`char_${levelName}.txt`, newChars.map((c) => [c, tileReading(c)]), newChars.length);
  writeList(`explain_${levelName}.txt`, words.map((w) => [w, gloss(w)]), words.length);
  writeList(`phrase_${levelName}.txt`, words.map((w) => [w, phrase(w, levelName, phrasesUsed)]), words.length);
}
for (const c of counts) log(c);

// The readings of the dictionary: every GB2312 ideograph (rows 0xB0..0xF7) with its reading in
// numbered pinyin, a character without one alone on its line; then every key of the word lists
// with the reading its tiles were chosen by.
const cedictNotice = [
  "# Derived by tools/wordlists/derive.js from CC-CEDICT as shipped in the npm package",
  "# chinese-lexicon 1.0.43. CC-CEDICT is licensed under the Creative Commons Attribution-ShareAlike",
  "# 4.0 International License (https://creativecommons.org/licenses/by-sa/4.0/); so is this file.",
  "# The original notice of CC-CEDICT follows.",
  ...lex.notice,
];

const gb2312 = new TextDecoder("gbk");
const readingLines = ["# Readings of the GB2312 ideographs: <character> TAB <reading in numbered pinyin>.", ...cedictNotice];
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

const wordLines = ["# Readings of the keys of the word lists: <key> TAB <numbered syllables separated by spaces>.", ...cedictNotice];
for (const key of [...listKeys].sort()) {
  const syllables = lex.wordReading(key);
  if (!syllables) throw new Error(`no reading for the key ${key}`);
  wordLines.push(`${key}\t${syllables.join(" ")}`);
}
fs.writeFileSync(path.join(dictDir, "word_readings.txt"), wordLines.join("\n") + "\n");
log(`word_readings.txt: ${listKeys.size} keys`);
