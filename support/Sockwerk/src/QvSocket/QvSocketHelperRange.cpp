// Address ranges and networks. IP bytes are in network order, so they compare as their numbers do.
#include "QvSocketHelper.h"

bool QvSocketHelper::isInIPRange(const QvSocketAddress& first, const QvSocketAddress& last,
                                 const QvSocketAddress& address) {
  const QvSocketAddress tested = first.isIPv4Addr() ? address.unmapped() : address;
  const std::string_view ip = tested.ipBytes();
  return !ip.empty() && first.getSiFamily() == tested.getSiFamily() &&
         last.getSiFamily() == tested.getSiFamily() && first.ipBytes() <= ip &&
         ip <= last.ipBytes();
}

bool QvSocketHelper::isInIPv4Mask(const QvSocketAddress& network, unsigned mask,
                                  const QvSocketAddress& address) {
  const QvSocketAddress tested = address.unmapped();
  return network.isIPv4Addr() && tested.isIPv4Addr() &&
         ((network.ipv4Number() ^ tested.ipv4Number()) & mask) == 0;
}

bool QvSocketHelper::isInIPv4Mask(const QvSocketAddress& network, const QvSocketAddress& mask,
                                  const QvSocketAddress& address) {
  return mask.isIPv4Addr() && isInIPv4Mask(network, mask.ipv4Number(), address);
}

bool QvSocketHelper::isInIPMaskCDIR(const QvSocketAddress& network, unsigned char prefixLength,
                                    const QvSocketAddress& address) {
  const QvSocketAddress tested = address.unmapped();
  const std::string_view ip = tested.ipBytes();
  const std::string_view base = network.ipBytes();
  if (ip.empty() || ip.size() != base.size() || prefixLength > 8 * ip.size())
    return false;

  const size_t wholeBytes = prefixLength / 8;
  const int moreBits = prefixLength % 8;
  if (ip.substr(0, wholeBytes) != base.substr(0, wholeBytes))
    return false;
  return moreBits == 0 ||
         static_cast<uint8_t>(ip[wholeBytes] ^ base[wholeBytes]) >> (8 - moreBits) == 0;
}
