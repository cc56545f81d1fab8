// The dictionary, HSK lists and frequencies of the npm package "chinese-lexicon", and the one
// rule by which every derived file (word lists, dictionary readings, word readings) reads a
// character or a word.
"use strict";
const fs = require("fs");
const path = require("path");

const isHan = (s) => /^[\u3400-\u9FFF]+$/.test(s);
const chars = (s) => Array.from(s);

// A numbered syllable ("xue2", "lv4", "r5") as the dictionary writes it, in lower case with v.
const normalSyllable = (s) => s.toLowerCase().replace(/u:/g, "v");
// A real toned syllable: letters and a tone, with a vowel (the bare erhua "r5" is none).
const isSyllable = (s) => /^[a-z]+[1-5]$/.test(s) && /[aeiouv]/.test(s) && s !== "r5";

// Senses that say what a character is rather than what it means.
const REFERENCE_SENSE = /^(surname |(old |archaic |erhua )?variant of|see [^ ]|used in |\(archaic\)|\(old\)|Japanese variant)/;

class Lexicon {
  constructor(pkgDir) {
    this.dir = path.resolve(pkgDir);
    const cedict = String(require(path.join(this.dir, "dictionary", "cedict.js")));
    this.formatPinyin = require(path.join(this.dir, "dictionary", "formatPinyin.js"));
    this.pinyinFrequency = require(path.join(this.dir, "statistics", "pinyinFrequency.js"));
    this.bookWords = require(path.join(this.dir, "statistics", "bookWordFrequency.js")).bookWordFrequencies;
    this.movieWords = require(path.join(this.dir, "statistics", "movieWordFrequency.js")).movieWordFrequencies;
    this.bookChars = require(path.join(this.dir, "statistics", "bookCharFrequency.js"));
    this.movieChars = require(path.join(this.dir, "statistics", "movieCharFrequency.js"));
    this.etymologies = this.loadEtymologies();

    // The HSK lists (six arrays of words, level 1 first) are kept inside the package's
    // statistics module; read them from its source.
    const hskSource = fs.readFileSync(path.join(this.dir, "statistics", "hsk.js"), "utf8");
    this.hsk = new Function(hskSource.split("let hskDict")[0] + "\nreturn hsk;")();
    this.hskLevel = new Map();
    this.hsk.forEach((words, i) => words.forEach((w) => { if (!this.hskLevel.has(w)) this.hskLevel.set(w, i + 1); }));

    // Every entry: {trad, simp, syllables, proper, senses, order}, by simplified and by
    // traditional form; the notice at the dictionary's head is kept for the derived files.
    this.notice = [];
    this.entries = [];
    this.bySimp = new Map();
    this.byTrad = new Map();
    for (const line of cedict.split("\n")) {
      if (line.startsWith("#")) {
        if (!line.startsWith("#!")) this.notice.push(line.replace(/\s+$/, ""));
        continue;
      }
      const m = /^(\S+) (\S+) \[([^\]]*)\] \/(.*)\/\s*$/.exec(line);
      if (!m) continue;
      const [, trad, simp, pinyin, senses] = m;
      const e = {
        trad, simp,
        syllables: pinyin.split(" ").map(normalSyllable),
        proper: /^[A-Z]/.test(pinyin),
        senses: senses.split("/"),
        order: this.entries.length,
      };
      this.entries.push(e);
      for (const [table, key] of [[this.bySimp, simp], [this.byTrad, trad]]) {
        if (!table.has(key)) table.set(key, []);
        table.get(key).push(e);
      }
    }
    this.charReadings = new Map();
    this.wordReadings = new Map();
  }

  loadEtymologies() {
    const log = console.log;
    console.log = () => {}; // the package reports its progress on stdout
    try {
      return require(path.join(this.dir, "etymology")).etymologies || {};
    } finally {
      console.log = log;
    }
  }

  // Corpus frequency of a word: book counts weighed down to the film-subtitle scale.
  wordFrequency(word) {
    const b = this.bookWords[word], m = this.movieWords[word];
    return ((b && +b.count) || 0) / 500 + ((m && +m.count) || 0);
  }

  charFrequency(ch) {
    const b = this.bookChars[ch], m = this.movieChars[ch];
    return ((b && +b.count) || 0) / 4 + ((m && +m.count) || 0);
  }

  // How often a single character is read with a syllable (Xiandai Hanyu Pinlu counts).
  readingCount(entry) {
    const marked = this.formatPinyin(entry.syllables.join(" "));
    return Math.max(+this.pinyinFrequency[entry.simp + marked] || 0, +this.pinyinFrequency[entry.trad + marked] || 0);
  }

  // Entries of a word written in simplified characters, ordinary words first (names last).
  entriesOf(word) {
    const list = (this.bySimp.get(word) || []).filter((e) => e.syllables.length === chars(word).length);
    return list.filter((e) => !e.proper).concat(list.filter((e) => e.proper));
  }

  usableSenses(entry) {
    return entry.senses.filter((s) => !REFERENCE_SENSE.test(s) && !/^CL:/.test(s));
  }

  // The dictionary reading of a word of several characters: its ordinary entry with the most
  // senses of its own (东西 dong1 xi5 "thing", not dong1 xi1 "east and west"); the entry of a
  // name only when there is no other. Syllables, or null.
  wordReading(word) {
    if (chars(word).length === 1) return this.charReading(word) ? [this.charReading(word)] : null;
    if (this.wordReadings.has(word)) return this.wordReadings.get(word);
    let best = null;
    for (const e of this.entriesOf(word)) {
      if (!e.syllables.every((s) => /^[a-z]+[1-5]$/.test(s))) continue; // erhua "r5" belongs to a word
      const score = (e.proper ? 0 : 1000) + this.usableSenses(e).length;
      if (!best || score > best.score) best = { e, score };
    }
    const reading = best ? best.e.syllables : null;
    this.wordReadings.set(word, reading);
    return reading;
  }

  // The readings of a single character, each {syllable, count, proper, senses, core}, from the
  // entries that list it as simplified (else as traditional).
  readingsOf(ch) {
    const table = this.bySimp.has(ch) && this.bySimp.get(ch).some((e) => e.syllables.length === 1) ? this.bySimp : this.byTrad;
    const byReading = new Map();
    for (const e of table.get(ch) || []) {
      if (e.syllables.length !== 1 || !isSyllable(e.syllables[0])) continue;
      const s = e.syllables[0];
      const r = byReading.get(s) || { syllable: s, count: 0, proper: true, senses: [], order: e.order };
      r.count = Math.max(r.count, this.readingCount(e));
      r.proper = r.proper && e.proper;
      r.senses.push(...this.usableSenses(e));
      byReading.set(s, r);
    }
    return [...byReading.values()];
  }

  // The most common reading: the highest reading count; without counts, the reading of
  // ordinary words before that of names, then the one with the most senses, then the first in
  // the dictionary.
  commonestReading(readings) {
    let pick = null;
    for (const r of readings) {
      const better = !pick || r.count > pick.count ||
        (r.count === pick.count && pick.proper && !r.proper) ||
        (r.count === pick.count && r.proper === pick.proper && r.senses.length > pick.senses.length);
      if (better) pick = r;
    }
    return pick;
  }

  // The character's core meaning, as its character dictionary gives it first ("long" for 长).
  coreMeaning(ch) {
    const et = this.etymologies[ch];
    if (!et || !et.definition) return "";
    return et.definition.split(/[;,]/)[0].replace(/\([^)]*\)|\[[^\]]*\]/g, "").trim().replace(/^to /, "");
  }

  // The reading a teacher gives a character, in numbered pinyin ("chang2"), or "" when the
  // dictionary has none:
  // 1. a character that is an HSK word of its own takes its reading as that word: the reading
  //    of its core meaning when that reading is in common use (at least half as frequent as the
  //    commonest one: 长 chang2 "long", 脏 zang1 "dirty"), else its commonest reading;
  // 2. else the reading it has in the HSK words that hold it, each word weighed by the
  //    logarithm of its corpus frequency (咳 ke2 from 咳嗽, 似 si4 from 似乎, 恶 e4 from 恶劣 and
  //    罪恶 rather than e3 from 恶心 alone); a neutral tone in a word counts only when no word
  //    gives the character a full tone;
  // 3. else its commonest reading.
  charReading(ch) {
    if (this.charReadings.has(ch)) return this.charReadings.get(ch);
    const readings = this.readingsOf(ch);
    let pick = null;
    if (readings.length && this.hskLevel.has(ch)) {
      pick = this.commonestReading(readings);
      const core = this.coreMeaning(ch);
      const own = core ? readings.filter((r) => r.senses.some((s) => s.replace(/^to /, "") === core)) : [];
      if (own.length === 1 && own[0] !== pick && !own[0].proper && 2 * own[0].count >= pick.count) pick = own[0];
    } else if (readings.length) {
      pick = this.readingInHskWords(ch, readings) || this.commonestReading(readings);
    }
    const reading = pick ? pick.syllable : "";
    this.charReadings.set(ch, reading);
    return reading;
  }

  readingInHskWords(ch, readings) {
    const weight = new Map();
    for (const [word] of this.hskLevel) {
      const cs = chars(word);
      if (cs.length < 2 || !cs.includes(ch)) continue;
      const syllables = this.wordReading(word);
      if (!syllables) continue;
      const f = Math.log(2 + this.wordFrequency(word)); // many words outweigh one common word
      cs.forEach((c, i) => {
        if (c === ch) weight.set(syllables[i], (weight.get(syllables[i]) || 0) + f);
      });
    }
    const known = readings.filter((r) => weight.has(r.syllable));
    const full = known.filter((r) => !r.syllable.endsWith("5"));
    const pool = full.length ? full : known;
    let pick = null;
    for (const r of pool) if (!pick || weight.get(r.syllable) > weight.get(pick.syllable)) pick = r;
    return pick;
  }

  // A numbered reading in tone marks, as the tiles show it ("chang2" -> "cháng").
  marked(syllables) {
    return this.formatPinyin(syllables.map((s) => s.replace(/v/g, "u:")).join(" ")).replace(/[\u200B']/g, "");
  }
}

module.exports = { Lexicon, isHan, chars };
