// Splits Chinese text into words as jieba does without its model of unknown words: the most
// probable route through the words of jieba's dictionary (dict.txt of the npm package
// "@node-rs/jieba"), each word weighed by its frequency there. words() splits a set phrase into
// the words it is made of, the phrase itself not taken as one of its words (空空如也 is 空空, 如
// and 也); cut() may keep it whole, as jieba does (音乐会 stays one word, 大公司 is 大 and 公司).
"use strict";
const fs = require("fs");

class Segmenter {
  constructor(dictFile) {
    this.freq = new Map();
    this.total = 0;
    this.longest = 1;
    for (const line of fs.readFileSync(dictFile, "utf8").split("\n")) {
      const [word, count] = line.split(" ");
      if (!word || !(+count >= 0)) continue;
      this.freq.set(word, +count);
      this.total += +count;
      this.longest = Math.max(this.longest, Array.from(word).length);
    }
    this.logTotal = Math.log(this.total);
  }

  // The words of the text, the text itself excluded as a word when it has more than one
  // character.
  words(text) {
    return this.route(text, false);
  }

  // The words of the text, the text itself a word when the dictionary has it.
  cut(text) {
    return this.route(text, true);
  }

  route(text, whole) {
    const cs = Array.from(text);
    const n = cs.length;
    // best[i]: log-probability of the best route through cs[i..] and where its first word ends.
    const best = new Array(n + 1).fill(null);
    best[n] = { p: 0, end: n };
    for (let i = n - 1; i >= 0; i--) {
      for (let j = i + 1; j <= Math.min(n, i + this.longest); j++) {
        if (!whole && i === 0 && j === n && n > 1) continue;
        const w = cs.slice(i, j).join("");
        const f = this.freq.get(w);
        if (!(f > 0) && j > i + 1) continue; // a single character is always a word
        const p = Math.log(f > 0 ? f : 1) - this.logTotal + best[j].p;
        if (!best[i] || p > best[i].p) best[i] = { p, end: j };
      }
    }
    const out = [];
    for (let i = 0; i < n; i = best[i].end) out.push(cs.slice(i, best[i].end).join(""));
    return out;
  }
}

module.exports = { Segmenter };
