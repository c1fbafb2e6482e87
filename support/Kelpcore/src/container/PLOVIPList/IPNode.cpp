#include "IPNode.h"

#include <algorithm>

#include "QvSocketHelper.h"
#include "c_text.h"
#include "number_text.h"

namespace {

bool parseQualifier(const char* qualifier, IPNode& node) {
  if (QvSocketHelper::isNumericString(qualifier)) {
    const int32_t length = primitives::parseInt32(qualifier).value;
    node.prefix = static_cast<uint8_t>(length);
    return length > 0 && length <= UINT8_MAX;
  }
  if (!QvSocketHelper::isIPv4Address(qualifier))
    return false;

  node.mask = QvSocketAddress(qualifier, 0, true).ipv4Number();
  return true;
}

bool parseTarget(const std::string& target, IPNode& node) {
  if (const size_t dash = target.find('-'); dash != std::string::npos) {
    const std::string first = target.substr(0, dash);
    const std::string last = target.substr(dash + 1);
    if (QvSocketHelper::isIPAddress(first.c_str()) && QvSocketHelper::isIPAddress(last.c_str())) {
      node.addresses = {QvSocketAddress(first.c_str(), 0, true)};
      node.rangeEnd = QvSocketAddress(last.c_str(), 0, true);
      return node.addresses.front().getSiFamily() == node.rangeEnd.getSiFamily();
    }
  }
  static_cast<QvSocketHostAddress&>(node) = QvSocketHostAddress(target.c_str());
  return !node.addresses.empty();
}

bool isPlainHost(const IPNode& node) {
  return !node.rangeEnd.isInited() && node.mask == 0 && node.prefix == 0;
}

std::string maskText(uint32_t mask) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(mask);
  return QvSocketAddress(address).toString(false);
}

}  // namespace

bool IPNode::parse() {
  const size_t slash = text.find('/');
  if (slash != std::string::npos && !parseQualifier(text.c_str() + slash + 1, *this))
    return false;
  return parseTarget(text.substr(0, slash), *this);
}

bool IPCompare(const QvSocketAddress& address, const IPNode& node) {
  if (node.addresses.empty())
    return false;
  if (isPlainHost(node)) {
    return std::any_of(node.addresses.begin(), node.addresses.end(),
                       [&](const auto& own) { return own.isSameAddr(address, false); });
  }

  const QvSocketAddress& first = node.addresses.front();
  if (node.rangeEnd.isInited() && !QvSocketHelper::isInIPRange(first, node.rangeEnd, address))
    return false;
  if (node.mask != 0 && !QvSocketHelper::isInIPv4Mask(first, node.mask, address))
    return false;
  return node.prefix == 0 || QvSocketHelper::isInIPMaskCDIR(first, node.prefix, address);
}

const char* FormatNodeString(const IPNode& node, char* out, int outSize) {
  if (node.addresses.empty() || (isPlainHost(node) && !node.name.empty()))
    return primitives::copyText(node.name, out, outSize);

  std::string text = node.addresses.front().toString(false);
  if (node.rangeEnd.isInited())
    text += '-' + node.rangeEnd.toString(false);
  if (node.prefix != 0)
    text += '/' + std::to_string(node.prefix);
  else if (node.mask != 0)
    text += '/' + maskText(node.mask);
  return primitives::copyText(text, out, outSize);
}
