// The state is four words, one for each column, with row 0 in the low byte. A round's substitution
// and column mixing are one table look-up for each byte; the tables are computed at compile time
// from the field arithmetic. Deciphering is the standard's equivalent inverse cipher, which has
// the same shape with other tables, other round keys and the rows shifted the other way.
#include "aes.h"

#include <bit>

#include "byte_order.h"

namespace primitives {
namespace {

using State = std::array<uint32_t, 4>;
using Box = std::array<uint8_t, 256>;

// Multiplies in GF(2^8) by shifting and adding, where adding is exclusive or. Doubling a value
// with its top bit set overflows the byte, and 0x1b folds the lost bit back in: multiply(0x80, 2)
// gives 0x1b.
constexpr uint8_t multiply(uint8_t a, uint8_t b) {
  uint8_t product = 0;
  for (; b != 0; b >>= 1) {
    if (b & 1)
      product ^= a;
    a = (a << 1) ^ (a & 0x80 ? 0x1b : 0);
  }
  return product;
}

constexpr Box makeBox() {
  constexpr uint8_t kGenerator = 0x03;
  constexpr uint8_t kGeneratorInverse = 0xf6;
  // Powers of 0x03 run through all 255 non-zero bytes before returning to 1. The product of the
  // two constants is 1, so `inverse` remains the inverse of `value` without any search.
  Box box = {0x63};
  uint8_t value = 1;
  // Zero has no inverse and the loop never reaches it, so the initialiser sets its entry. The
  // first pass gives box[1] = 0x63 ^ 0x1f = 0x7c.
  uint8_t inverse = 1;
  do {
    box[value] = 0x63 ^ inverse ^ std::rotl(inverse, 1) ^ std::rotl(inverse, 2) ^
                 std::rotl(inverse, 3) ^ std::rotl(inverse, 4);
    value = multiply(value, kGenerator);
    inverse = multiply(inverse, kGeneratorInverse);
  } while (value != 1);
  return box;
}

// Fills every entry, because the box maps no two values to the same byte.
constexpr Box invert(const Box& box) {
  Box inverse = {};
  for (int value = 0; value < 256; ++value)
    inverse[box[value]] = value;
  return inverse;
}

struct Direction {
  Box box;
  uint32_t mixed[4][256];  // What a byte of each row, once substituted, adds to its column.
  int shift;               // Row r of column c comes from column c + r * shift.
};

// `mixingColumn` is what a byte in row 0 adds to rows 0 to 3. Each later row adds the same column
// rotated by one more byte, so one product column serves all four tables. For value 0 going
// forward, the box gives 0x63 and the column is 0xa56363c6.
constexpr Direction makeDirection(const Box& box, std::array<uint8_t, 4> mixingColumn, int shift) {
  Direction direction = {box, {}, shift};
  for (int value = 0; value < 256; ++value) {
    uint32_t column = 0;
    for (int row = 0; row < 4; ++row)
      column |= uint32_t{multiply(box[value], mixingColumn[row])} << 8 * row;
    for (int row = 0; row < 4; ++row)
      direction.mixed[row][value] = std::rotl(column, 8 * row);
  }
  return direction;
}

constexpr Direction kForward = makeDirection(makeBox(), {2, 1, 1, 3}, 1);
// A shift of 3 is -1 modulo 4, which undoes the forward shift of 1.
constexpr Direction kInverse = makeDirection(invert(kForward.box), {14, 9, 13, 11}, 3);

constexpr uint8_t byteOf(uint32_t column, int row) {
  return column >> 8 * row;
}

uint32_t substitute(uint32_t column) {
  uint32_t result = 0;
  for (int row = 0; row < 4; ++row)
    result |= uint32_t{kForward.box[byteOf(column, row)]} << 8 * row;
  return result;
}

// Applies the inverse column mixing alone. The inverse tables also undo the substitution, so each
// byte is first put through the forward box to cancel that.
uint32_t unmix(uint32_t column) {
  uint32_t result = 0;
  for (int row = 0; row < 4; ++row)
    result ^= kInverse.mixed[row][kForward.box[byteOf(column, row)]];
  return result;
}

template <const Direction& Way, bool IsLast>
inline State runRound(const State& state, const uint32_t* key) {
  // Starting from the round key adds it in without a separate step.
  State next = {key[0], key[1], key[2], key[3]};
#pragma GCC unroll 16
  for (int cell = 0; cell < 16; ++cell) {
    const int column = cell / 4;
    const int row = cell % 4;
    // Cell 5 is row 1 of column 1: forward it reads column 2, and in the inverse column (1 + 3) %
    // 4 = 0.
    const uint8_t value = byteOf(state[(column + row * Way.shift) % 4], row);
    // The last round substitutes and shifts but does not mix, so it takes the plain box.
    next[column] ^= IsLast ? uint32_t{Way.box[value]} << 8 * row : Way.mixed[row][value];
  }
  return next;
}

State exclusiveOr(const State& a, const uint32_t* b) {
  return {a[0] ^ b[0], a[1] ^ b[1], a[2] ^ b[2], a[3] ^ b[3]};
}

// Uses rounds + 1 groups of four key words. With 10 rounds, words 0 to 3 are added first, 4 to 39
// serve the nine mixing rounds and 40 to 43 the last.
template <const Direction& Way>
State transform(State state, const uint32_t* keys, size_t rounds) {
  state = exclusiveOr(state, keys);
  for (size_t round = 1; round < rounds; ++round)
    state = runRound<Way, false>(state, keys + 4 * round);
  return runRound<Way, true>(state, keys + 4 * rounds);
}

State load(const uint8_t* block) {
  return {loadLittle<uint32_t>(block), loadLittle<uint32_t>(block + 4),
          loadLittle<uint32_t>(block + 8), loadLittle<uint32_t>(block + 12)};
}

void store(uint8_t* block, const State& state) {
  for (int column = 0; column < 4; ++column)
    storeLittle<uint32_t>(block + 4 * column, state[column]);
}

}  // namespace

// Keys of 16, 24 and 32 bytes give 10, 12 and 14 rounds. The longest needs 4 * 15 = 60 words,
// which exactly fills the key arrays.
Aes::Aes(const uint8_t* key, size_t keySize) : m_rounds(keySize / 4 + 6) {
  const size_t keyWords = keySize / 4;
  const size_t words = 4 * (m_rounds + 1);

  for (size_t i = 0; i < keyWords; ++i)
    m_encryptionKeys[i] = loadLittle<uint32_t>(key + 4 * i);
  uint8_t roundConstant = 1;
  for (size_t i = keyWords, groupStart = 0; i < words; ++i) {
    uint32_t word = m_encryptionKeys[i - 1];
    if (i == groupStart + keyWords) {
      groupStart = i;
      // With row 0 in the low byte, rotating right by 8 moves each byte up one row, and the
      // constant falls on row 0.
      word = substitute(std::rotr(word, 8)) ^ roundConstant;
      roundConstant = multiply(roundConstant, 2);
    } else if (keyWords == 8 && i == groupStart + 4) {
      // Only 32-byte keys have this extra substitution, halfway through each group of eight words.
      word = substitute(word);
    }
    m_encryptionKeys[i] = m_encryptionKeys[i - keyWords] ^ word;
  }

  for (size_t i = 0; i < words; ++i) {
    const size_t round = i / 4;
    // Reverses the order of the rounds but keeps the four words within each: with 10 rounds, words
    // 0 to 3 come from 40 to 43.
    const uint32_t word = m_encryptionKeys[4 * (m_rounds - round) + i % 4];
    // The inverse rounds mix before they add the key, so the keys of the middle rounds must be
    // mixed too. The first and last keys meet no mixing and stay as they are.
    m_decryptionKeys[i] = round == 0 || round == m_rounds ? word : unmix(word);
  }
}

void Aes::encryptCbc(Block& chain, const uint8_t* in, uint8_t* out, size_t blocks) const {
  State previous = load(chain.data());
  for (; blocks != 0; --blocks, in += kBlockSize, out += kBlockSize) {
    const State plain = exclusiveOr(load(in), previous.data());
    // Each block depends on the enciphered one before it, so the blocks must be done in order.
    previous = transform<kForward>(plain, m_encryptionKeys.data(), m_rounds);
    store(out, previous);
  }
  store(chain.data(), previous);
}

void Aes::decryptCbc(Block& chain, const uint8_t* in, uint8_t* out, size_t blocks) const {
  State previous = load(chain.data());
  for (; blocks != 0; --blocks, in += kBlockSize, out += kBlockSize) {
    // Loaded before the store, which overwrites this block when `out` is `in`; the next block
    // still needs it.
    const State enciphered = load(in);
    const State plain = transform<kInverse>(enciphered, m_decryptionKeys.data(), m_rounds);
    store(out, exclusiveOr(plain, previous.data()));
    previous = enciphered;
  }
  // Lets a later call carry on where this one stopped; with no blocks the chain is unchanged.
  store(chain.data(), previous);
}

}  // namespace primitives
