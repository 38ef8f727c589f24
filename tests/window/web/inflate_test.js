// SPDX-License-Identifier: MIT
// The page's inflater (window/web/inflate.js) against node's own zlib: every
// kind of DEFLATE block, long matches and far distances, the module's own
// files, and data that ends too early.
//   node inflate_test.js inflate.js FILE...
"use strict";
const assert = require("assert");
const crypto = require("crypto");
const fs = require("fs");
const vm = require("vm");
const zlib = require("zlib");

const [inflaterPath, ...files] = process.argv.slice(2);
const inflate = vm.runInNewContext(`${fs.readFileSync(inflaterPath, "utf8")}\nForm1Inflate;`);

// Words from a small vocabulary: matches at every distance up to the window's 32 KB.
function words(count) {
  const vocabulary = "член сумма разность progression 10 -ый 29 155 a1 d n an Sn".split(" ");
  let text = "";
  for (let i = 0; i < count; ++i) {
    const byte = crypto.createHash("sha256").update(String(i)).digest()[0];
    text += vocabulary[byte % vocabulary.length] + (byte % 7 ? " " : "\n");
  }
  return Buffer.from(text);
}

const samples = [
  ["nothing", Buffer.alloc(0)],
  ["one byte", Buffer.from("x")],
  ["a long run of one byte", Buffer.alloc(100000, 0x61)],
  ["every byte value", Buffer.from(Array.from({ length: 4096 }, (_, i) => i % 256))],
  ["noise, which is stored", crypto.randomBytes(70000)],
  ["words", words(40000)],
  ...files.map((file) => [file, fs.readFileSync(file)]),
];
const ways = [
  ["level 9", { level: 9 }],
  ["stored only", { level: 0 }],
  ["fixed codes", { level: 9, strategy: zlib.constants.Z_FIXED }],
  ["Huffman only", { level: 9, strategy: zlib.constants.Z_HUFFMAN_ONLY }],
  ["runs only", { level: 9, strategy: zlib.constants.Z_RLE }],
  ["level 1", { level: 1 }],
];

let failures = 0;
for (const [sample, data] of samples) {
  for (const [way, options] of ways) {
    try {
      const unpacked = inflate(zlib.deflateRawSync(data, options));
      assert.ok(Buffer.from(unpacked).equals(data), "unpacked differently");
    } catch (error) {
      console.error(`FAILED: ${sample}, ${way}: ${error.message}`);
      ++failures;
    }
  }
}
for (const cut of [1, 10, 1000]) {
  const packed = zlib.deflateRawSync(words(5000));
  try {
    inflate(packed.subarray(0, packed.length - cut));
    console.error(`FAILED: ${cut} bytes short, and nothing said`);
    ++failures;
  } catch (error) {
    if (!/ends too early|no table|beyond|before the start|no known type/.test(error.message)) {
      console.error(`FAILED: ${cut} bytes short: ${error.message}`);
      ++failures;
    }
  }
}
console.log(failures ? `${failures} failed`
                     : `inflate: ${samples.length} samples, each ${ways.length} ways, and cut data: passed`);
process.exit(failures ? 1 : 0);
