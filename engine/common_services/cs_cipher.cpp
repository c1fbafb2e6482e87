#include "cs_cipher.h"

#include <algorithm>
#include <array>
#include <variant>

#include "aes.h"
#include "des.h"
#include "pool_object.h"

namespace {

using primitives::Aes;
using primitives::Des;

class AesCbc {
 public:
  static constexpr uint32_t kBlockSize = Aes::kBlockSize;

  AesCbc(const uint8_t* material, uint32_t length, uint32_t keySize)
      : m_aes(material, keySize),
        m_restartsEachCall(length != keySize + kBlockSize + 1 || material[length - 1] != 0) {
    std::copy_n(material + keySize, kBlockSize, m_iv.begin());
    restart();
  }

  uint8_t padByte() const { return 0; }
  void restart() { m_chain = m_iv; }

  void beginCall() {
    if (m_restartsEachCall)
      restart();
  }

  void transform(bool enciphers, const uint8_t* in, uint8_t* out, size_t blocks) {
    if (enciphers)
      m_aes.encryptCbc(m_chain, in, out, blocks);
    else
      m_aes.decryptCbc(m_chain, in, out, blocks);
  }

 private:
  Aes m_aes;
  bool m_restartsEachCall;
  Aes::Block m_iv;
  Aes::Block m_chain;
};

class DesEcb {
 public:
  static constexpr uint32_t kBlockSize = Des::kBlockSize;

  DesEcb(const uint8_t* material, uint32_t length)
      : m_des(material), m_padByte(length > Des::kKeySize ? material[Des::kKeySize] : 0) {}

  uint8_t padByte() const { return m_padByte; }
  void restart() {}
  void beginCall() {}

  void transform(bool enciphers, const uint8_t* in, uint8_t* out, size_t blocks) const {
    for (; blocks != 0; --blocks, in += kBlockSize, out += kBlockSize) {
      if (enciphers)
        m_des.encrypt(in, out);
      else
        m_des.decrypt(in, out);
    }
  }

 private:
  Des m_des;
  uint8_t m_padByte;
};

template <class Mode>
int transformPadded(Mode& mode, bool enciphers, const uint8_t* input, uint32_t length,
                    uint8_t* output, uint32_t capacity, uint32_t* outputLength) {
  const uint32_t tail = length % Mode::kBlockSize;
  const uint32_t whole = length - tail;
  const uint64_t padded = uint64_t{whole} + (tail != 0 ? Mode::kBlockSize : 0);
  if (padded > capacity)
    return CS_E_NO_ROOM;

  mode.beginCall();
  mode.transform(enciphers, input, output, whole / Mode::kBlockSize);
  if (tail != 0) {
    std::array<uint8_t, Mode::kBlockSize> last;
    last.fill(mode.padByte());
    std::copy_n(input + whole, tail, last.begin());
    mode.transform(enciphers, last.data(), output + whole, 1);
  }
  if (outputLength)
    *outputLength = static_cast<uint32_t>(padded);
  return CS_OK;
}

// 0 for an unknown type.
uint32_t keySizeOf(int type) {
  switch (type) {
    case CS_CIPHER_AES128_CBC:
      return 16;
    case CS_CIPHER_AES192_CBC:
      return 24;
    case CS_CIPHER_AES256_CBC:
      return 32;
    case CS_CIPHER_DES_ECB:
      return Des::kKeySize;
    default:
      return 0;
  }
}

}  // namespace

struct _tagCS_CIPHER : cs::PoolObject {
  template <class Mode>
  explicit _tagCS_CIPHER(const Mode& chosen) : mode(chosen) {}

  std::variant<AesCbc, DesEcb> mode;
};

int cs_initCipherEx(CS_POOL* pool, int type, const void* material, uint32_t length,
                    CS_CIPHER** cipher) {
  if (!cipher)
    return CS_E_FAILED;
  *cipher = nullptr;
  const uint32_t keySize = keySizeOf(type);
  if (keySize == 0)
    return CS_E_UNSUPPORTED;
  const bool isDes = type == CS_CIPHER_DES_ECB;
  if (!material || length < keySize + (isDes ? 0 : Aes::kBlockSize))
    return CS_E_FAILED;

  const auto* bytes = static_cast<const uint8_t*>(material);
  auto created = isDes ? cs::create<CS_CIPHER>(pool, DesEcb(bytes, length))
                       : cs::create<CS_CIPHER>(pool, AesCbc(bytes, length, keySize));
  if (!created)
    return CS_E_NO_MEMORY;
  *cipher = created.release();
  return CS_OK;
}

int cs_encryptCipherEx(CS_CIPHER* cipher, const void* input, uint32_t inputLength, void* output,
                       uint32_t outputCapacity, uint32_t* outputLength, int direction) {
  if (!cipher)
    return CS_E_FAILED;
  if (inputLength == 0 || outputCapacity == 0)
    return CS_OK;
  if (!input || !output)
    return CS_E_FAILED;

  const bool enciphers = static_cast<uint8_t>(direction) != CS_CIPHER_DECIPHER;
  return std::visit(
      [&](auto& mode) {
        return transformPadded(mode, enciphers, static_cast<const uint8_t*>(input), inputLength,
                               static_cast<uint8_t*>(output), outputCapacity, outputLength);
      },
      cipher->mode);
}

int cs_cleanCipher(CS_CIPHER* cipher) {
  if (!cipher)
    return CS_E_FAILED;
  std::visit([](auto& mode) { mode.restart(); }, cipher->mode);
  return CS_OK;
}

int cs_uninitCipher(CS_CIPHER** cipher) {
  return cs::destroy(cipher);
}
