// SPDX-License-Identifier: MIT
// Raw DEFLATE (RFC 1951), unpacked. The page carries its module compressed,
// as fewer bytes to read let the window show sooner, and unpacks it with this
// rather than the browser's DecompressionStream, which older tablets lack.
"use strict";
const Form1Inflate = (() => {
  const LENGTH_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59,
    67, 83, 99, 115, 131, 163, 195, 227, 258];
  const LENGTH_EXTRA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4,
    5, 5, 5, 5, 0];
  const DISTANCE_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385,
    513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const DISTANCE_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10,
    10, 11, 11, 12, 12, 13, 13];
  // The order in which a dynamic block gives the lengths of its code-length code.
  const CODE_LENGTH_ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  // A canonical Huffman code from its code lengths: how many codes of each
  // length, and the symbols in the order of their codes.
  function huffman(lengths) {
    const counts = new Uint16Array(16);
    for (const length of lengths) counts[length]++;
    counts[0] = 0;
    const next = new Uint16Array(16);
    for (let length = 1; length < 16; ++length) next[length] = next[length - 1] + counts[length - 1];
    const symbols = new Uint16Array(lengths.length);
    lengths.forEach((length, symbol) => { if (length) symbols[next[length]++] = symbol; });
    return { counts, symbols };
  }

  const fixedLengths = new Uint8Array(288).fill(8, 0, 144).fill(9, 144, 256).fill(7, 256, 280)
      .fill(8, 280, 288);
  const FIXED_LITERALS = huffman(fixedLengths);
  const FIXED_DISTANCES = huffman(new Uint8Array(30).fill(5));

  return function inflate(input) {
    let out = new Uint8Array(input.length * 3 + 1024);
    let size = 0;
    let at = 0;      // the next byte of input
    let held = 0;    // bits read but not yet taken, lowest first
    let count = 0;   // how many

    function bits(n) {
      while (count < n) {
        if (at >= input.length) throw new Error("the compressed data ends too early");
        held |= input[at++] << count;
        count += 8;
      }
      const value = held & ((1 << n) - 1);
      held >>>= n;
      count -= n;
      return value;
    }

    // A symbol of the code, its bits read one by one, first bit highest.
    function decode(code) {
      let bitsSoFar = 0, first = 0, index = 0;
      for (let length = 1; length < 16; ++length) {
        if (count === 0) {
          if (at >= input.length) throw new Error("the compressed data ends too early");
          held = input[at++];
          count = 8;
        }
        bitsSoFar |= held & 1;
        held >>>= 1;
        --count;
        const n = code.counts[length];
        if (bitsSoFar - first < n) return code.symbols[index + bitsSoFar - first];
        index += n;
        first = (first + n) << 1;
        bitsSoFar <<= 1;
      }
      throw new Error("the compressed data holds a code that no table has");
    }

    function room(n) {
      if (size + n <= out.length) return;
      const larger = new Uint8Array(Math.max(out.length * 2, size + n));
      larger.set(out.subarray(0, size));
      out = larger;
    }

    function stored() {
      held = count = 0;  // the rest of the byte
      if (at + 4 > input.length) throw new Error("the compressed data ends too early");
      const length = input[at] | (input[at + 1] << 8);
      at += 4;  // and its complement
      if (at + length > input.length) throw new Error("the compressed data ends too early");
      room(length);
      out.set(input.subarray(at, at + length), size);
      size += length;
      at += length;
    }

    function dynamicCodes() {
      const literals = bits(5) + 257, distances = bits(5) + 1, lengthCodes = bits(4) + 4;
      const codeLengths = new Uint8Array(19);
      for (let i = 0; i < lengthCodes; ++i) codeLengths[CODE_LENGTH_ORDER[i]] = bits(3);
      const lengthCode = huffman(codeLengths);
      const lengths = new Uint8Array(literals + distances);
      for (let i = 0; i < lengths.length;) {
        const symbol = decode(lengthCode);
        if (symbol < 16) {
          lengths[i++] = symbol;
          continue;
        }
        if (symbol === 16 && i === 0) throw new Error("a repeat with nothing before it");
        const value = symbol === 16 ? lengths[i - 1] : 0;
        const repeat = symbol === 16 ? 3 + bits(2) : symbol === 17 ? 3 + bits(3) : 11 + bits(7);
        if (i + repeat > lengths.length) throw new Error("too many code lengths");
        lengths.fill(value, i, i + repeat);
        i += repeat;
      }
      return [huffman(lengths.subarray(0, literals)), huffman(lengths.subarray(literals))];
    }

    function compressed(literals, distances) {
      for (;;) {
        const symbol = decode(literals);
        if (symbol < 256) {
          room(1);
          out[size++] = symbol;
        } else if (symbol === 256) {
          return;
        } else {
          const l = symbol - 257;
          if (l >= 29) throw new Error("a length beyond the table");
          const length = LENGTH_BASE[l] + bits(LENGTH_EXTRA[l]);
          const d = decode(distances);
          if (d >= 30) throw new Error("a distance beyond the table");
          const distance = DISTANCE_BASE[d] + bits(DISTANCE_EXTRA[d]);
          if (distance > size) throw new Error("a distance before the start");
          room(length);
          for (let i = 0; i < length; ++i, ++size) out[size] = out[size - distance];
        }
      }
    }

    let last;
    do {
      last = bits(1);
      const type = bits(2);
      if (type === 0) stored();
      else if (type === 1) compressed(FIXED_LITERALS, FIXED_DISTANCES);
      else if (type === 2) compressed(...dynamicCodes());
      else throw new Error("a block of no known type");
    } while (!last);
    return out.slice(0, size);
  };
})();
