#include "password_format.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

#include "PLOVDes.h"
#include "ascii.h"
#include "byte_order.h"
#include "c_text.h"

namespace {

using Block = std::array<uint8_t, 8>;
using primitives::copyText;
using primitives::hasText;

// Stored values depend on all of these.
constexpr Block kInitialKey = {0x5B, 0xC2, 0x17, 0x9E, 0x64, 0xA9, 0x30, 0xED};
constexpr uint16_t kKeyStart = 0x4D71;
constexpr uint16_t kKeyMask = 0x2A96;
constexpr uint32_t kCheckStart = 0x6C1F83B5;
constexpr std::string_view kMarker = "!CRYPT!";
constexpr char kSeparator = '!';
constexpr size_t kSaltLength = 3;
constexpr size_t kPlainPieceLength = 64;
constexpr size_t kMaxPieceLength = 511;
constexpr size_t kMaxPiecesLength = 40959;

// A piece is its head (the number of blocks, the plain length), its blocks and its check word.
constexpr size_t kHeadLength = 3;
constexpr size_t kBlockDigits = 2 * sizeof(Block);

std::string_view keyPhrase(const char* variable, const char* fallback) {
  const char* phrase = std::getenv(variable);
  return phrase ? phrase : fallback;
}

uint8_t byteAt(std::string_view text, size_t index) {
  return index < text.size() ? text[index] : 0;
}

void ShortToString(uint16_t value, uint8_t* bytes) {
  bytes[0] ^= value & 0xFF;
  bytes[1] ^= value >> 8;
}

void StringToUlong(const char* text, uint32_t& word) {
  word ^= primitives::loadLittle<uint32_t>(text);
}

PLOVDes MakeKey() {
  constexpr size_t kOffsetOfStep[] = {0, 4, 2, 6};
  const std::string_view first = keyPhrase("PLOV_KEY_PHRASE_1", "Harbour5048391QK");
  const std::string_view second = keyPhrase("PLOV_KEY_PHRASE_2", "Lemon8204519Crisp");
  const size_t steps = std::min(std::size(kOffsetOfStep), std::max(first.size(), second.size()));

  Block key = kInitialKey;
  uint16_t value = kKeyStart;
  for (size_t step = 0; step < steps; ++step) {
    value ^= (byteAt(first, step) | byteAt(second, step) << 8) ^ kKeyMask;
    ShortToString(value, &key[kOffsetOfStep[step]]);
  }
  PLOVDes cipher;
  cipher.des_key(key.data());
  return cipher;
}

std::string _cvths(const uint8_t* bytes, size_t count) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string digits;
  for (size_t i = 0; i < count; ++i)
    digits += {kDigits[bytes[i] >> 4], kDigits[bytes[i] & 0xF]};
  return digits;
}

// What is no digit, or missing, counts as 0.
void _cvtsh(std::string_view digits, uint8_t* bytes, size_t count) {
  const auto valueAt = [digits](size_t i) {
    return std::max(ascii::hexValue(byteAt(digits, i)), 0);
  };
  for (size_t i = 0; i < count; ++i)
    bytes[i] = valueAt(2 * i) << 4 | valueAt(2 * i + 1);
}

size_t blockCount(size_t length) {
  return (length + sizeof(Block) - 1) / sizeof(Block);
}

// An incomplete last group of four does not count.
std::string checkWordOf(std::string_view plain) {
  uint32_t word = kCheckStart;
  for (size_t at = 0; at + sizeof word <= plain.size(); at += sizeof word)
    StringToUlong(&plain[at], word);
  uint8_t bytes[sizeof word];
  primitives::storeBig<uint32_t>(bytes, word);
  return _cvths(bytes, sizeof bytes);
}

std::string ManglePassword(const PLOVDes& cipher, std::string_view plain) {
  const auto length = static_cast<uint8_t>(plain.size());
  std::string piece = std::to_string(blockCount(length)) + _cvths(&length, 1);
  for (size_t at = 0; at < length; at += sizeof(Block)) {
    Block block = {};
    std::memcpy(block.data(), &plain[at], std::min(block.size(), length - at));
    cipher.crypt(block.data(), block.data(), false);
    piece += _cvths(block.data(), block.size());
  }
  return piece + checkWordOf(plain);
}

// A piece of the wrong form, or with the wrong check word, stands for itself.
std::string UnManglePassword(const PLOVDes& cipher, std::string_view piece) {
  uint8_t length = 0;
  _cvtsh(piece.substr(1), &length, 1);
  const size_t checkWordAt = kHeadLength + blockCount(length) * kBlockDigits;
  if (length > kPlainPieceLength || byteAt(piece, 0) != '0' + blockCount(length) ||
      piece.size() < checkWordAt)
    return std::string(piece);

  std::string plain;
  for (size_t at = kHeadLength; at < checkWordAt; at += kBlockDigits) {
    Block block;
    _cvtsh(piece.substr(at), block.data(), block.size());
    cipher.crypt(block.data(), block.data(), true);
    plain.append(block.begin(), block.end());
  }
  plain.resize(length);
  return piece.substr(checkWordAt).starts_with(checkWordOf(plain)) ? plain : std::string(piece);
}

std::string MakeEP(std::string_view plain) {
  const PLOVDes cipher = MakeKey();
  std::string pieces;
  for (size_t at = 0; at < plain.size(); at += kPlainPieceLength) {
    if (at != 0)
      pieces += kSeparator;
    pieces += ManglePassword(cipher, plain.substr(at, kPlainPieceLength));
  }
  return pieces;
}

std::string UnMakeEP(std::string_view pieces) {
  const PLOVDes cipher = MakeKey();
  std::string plain;
  for (size_t at = 0; at < pieces.size();) {
    const size_t end = std::min(pieces.find(kSeparator, at), pieces.size());
    if (end != at)
      plain += UnManglePassword(cipher, pieces.substr(at, std::min(end - at, kMaxPieceLength)));
    at = end + 1;
  }
  return plain;
}

std::string newSalt() {
  char salt[kSaltLength + 1];
  std::snprintf(salt, sizeof salt, "%03d", std::random_device()() % 1000);
  return salt;
}

std::string decode(std::string_view value) {
  value.remove_prefix(std::min(kMarker.size(), value.size()));
  std::string text = UnMakeEP(value.substr(0, kMaxPiecesLength));
  return text.erase(0, kSaltLength);
}

}  // namespace

int NewEncryptStr(const char* text, char* out, int outSize) {
  if (!out || outSize <= 0)
    return -1;

  const std::string value = text ? EncryptStr(text) : "";
  const bool isWhole = !value.empty() && value.size() < static_cast<size_t>(outSize);
  copyText(isWhole ? value : "", out, outSize);
  return isWhole ? 1 : -1;
}

std::string EncryptStr(const std::string& text) {
  const std::string pieces = MakeEP(newSalt() + text);
  return pieces.size() <= kMaxPiecesLength ? std::string(kMarker) + pieces : "";
}

bool IsEcryptedStr(const char* text) {
  return text && std::string_view(text).starts_with(kMarker);
}

int NewDecryptStr(char* buf, unsigned int bufSize) {
  if (!hasText(buf))
    return -1;

  copyText(decode(buf), buf, bufSize);
  return 1;
}

std::string DecryptStr(const std::string& text) {
  return IsEcryptedStr(text.c_str()) ? decode(text) : text;
}
