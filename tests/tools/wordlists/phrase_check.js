#!/usr/bin/env node
// Every phrase of the committed Phrase lists holds its key as one of its words, split as the
// derivation splits it, and in the key's own reading (assets/dictionary/word_readings.txt) at
// that place of the phrase's dictionary reading; its other words are HSK words of the level's
// range (Easy 1-3, Middling 1-5, Difficult 1-6); the phrases that hid the key inside another
// word, reading or sense are gone.
//   phrase_check.js <node_modules with chinese-lexicon and @node-rs/jieba> <assets folder>
"use strict";
const fs = require("fs");
const path = require("path");
const { Lexicon } = require("../../../tools/wordlists/lexicon");
const { Segmenter } = require("../../../tools/wordlists/segmenter");

const [modulesDir, assetsDir] = process.argv.slice(2);
const lex = new Lexicon(path.join(modulesDir, "chinese-lexicon"));
const segmenter = new Segmenter(path.join(modulesDir, "@node-rs", "jieba", "dict.txt"));

const keyReading = new Map();
for (const line of fs.readFileSync(path.join(assetsDir, "dictionary", "word_readings.txt"), "utf8").split("\n")) {
  if (!line || line.startsWith("#")) continue;
  const [key, reading] = line.split("\t");
  keyReading.set(key, reading);
}

// Phrases that held the key's characters as part of another word, or in another reading; then
// phrases that hold the key as a word, but in another sense than the one it is taught by.
const WRONG = [["呢", "制服呢"], ["中国", "发展中国家"], ["他", "维他命"], ["也", "空空如也"], ["里", "平方公里"],
  ["东西", "东西南北"], ["然而", "油然而生"], ["给", "自给自足"], ["都", "大都市"], ["极", "积极分子"],
  ["丈夫", "大丈夫"], ["能", "太阳能"], ["贵", "贵公司"], ["会", "音乐会"], ["家", "音乐家"], ["点", "小不点"],
  ["是", "有的是"], ["有", "有的是"], ["工作", "工作站"], ["根据", "根据地"]];

const problems = [];
let phrases = 0;
const HSK_MAX = { easy: 3, middling: 5, difficult: 6 };
for (const level of ["easy", "middling", "difficult"]) {
  const name = `phrase_${level}.txt`;
  const lines = fs.readFileSync(path.join(assetsDir, "wordlists", name), "utf8").split("\n");
  lines.forEach((line, i) => {
    if (!line) return;
    const [key, value] = line.split(" ");
    const phrase = value.replace(/@/g, "");
    const where = `${name}:${i + 1}: ${key} ${value}`;
    phrases++;
    if (WRONG.some(([k, p]) => k === key && p === phrase)) problems.push(`${where}: a phrase known to be wrong`);
    const own = keyReading.get(key);
    const reading = lex.wordReading(phrase);
    if (!own) { problems.push(`${where}: the key has no line in word_readings.txt`); return; }
    if (!reading) { problems.push(`${where}: the phrase has no dictionary reading`); return; }
    const words = segmenter.words(phrase);
    const beyond = words.filter((w) => w !== key && !((lex.hskLevel.get(w) || 99) <= HSK_MAX[level]));
    if (beyond.length) problems.push(`${where}: ${beyond.join(", ")} beyond HSK ${HSK_MAX[level]}`);
    let at = 0, held = false;
    for (const w of words) {
      const n = Array.from(w).length;
      if (w === key && reading.slice(at, at + n).join(" ") === own) held = true;
      at += n;
    }
    if (!held) problems.push(`${where}: the key is not one of its words in the reading ${own} (${words.join("|")}, ${reading.join(" ")})`);
  });
}
if (phrases === 0) problems.push("no phrases read");
for (const p of problems) console.error(p);
process.exit(problems.length ? 1 : 0);
