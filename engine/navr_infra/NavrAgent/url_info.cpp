/*
 * Turns the raw URL held in a request's MetaInfo into its URL_INFO. The raw text is normalised
 * into a buffer that the caller supplies, the parts of URL_INFO are pointed into that buffer, and
 * the host is then tested for being an IP address. The order matters, since the host test reads
 * the part that the conversion has set. Failures end as log records, so a caller learns of them
 * only from the state of URL_INFO.
 */
#include "url_info.h"

#include "IAgentManager.h"
#include "masked_url.h"
#include "navr_log.h"
#include "zirk_ip.h"

namespace QV::Infra {
namespace {

// The parts are pointers with lengths, not copies, so they last only until `normalized` is
// refilled or goes away. A total length of zero counts as a failure even after the library has
// reported success, and `info` is then left as it was.
int _ConvertZirkeURLInfo2NavreURLInfo(const NAVR_LOG_DEVICE* log,
                                      const ZIRK_NORMALIZED_URL_INFO& normalized, URL_INFO& info) {
  if (normalized.totalLength == 0)
    return NAVR_FAIL(log, AGENT_MGR_E_NORMALIZE, "Normalized URL string is invalid.");

  info.url = {normalized.text, normalized.totalLength, 0};
  info.host = {normalized.host, normalized.hostLength, 0};
  info.port = {normalized.port, normalized.portLength, 0};
  info.path = {normalized.path, normalized.pathLength, 0};
  info.query = {normalized.query, normalized.queryLength, 0};
  return AGENT_MGR_OK;
}

int _doNormalizeRawURL(const NAVR_LOG_DEVICE* log, MetaInfo& metaInfo,
                       ZIRK_NORMALIZED_URL_INFO& normalized) {
  URL_INFO& info = *metaInfo.getURLInfo();
  // Cleared before anything can fail, so that a reused MetaInfo does not show the previous URL's
  // parts. This also sets the host type to HOST_TYPE_NAME, which is 0 and stays in place unless an
  // address is recognised later.
  info = {};
  NAVR_STRING_BUFFER_META raw;
  if (const int rc = metaInfo.getRawInfo(ANALYZE_INFO_ID_URL_INFO, &raw); rc < NAVR_OK)
    return NAVR_FAIL_AT(log, NAVR_LEVEL_PROGRESS, AGENT_MGR_E_NORMALIZE,
                        "Failed to normalize raw URL due to unable to get URL raw info. errno: %d.",
                        rc);

  const std::string_view url(raw.data, raw.length);
  const int outcome = zirk_normalizeURL(ZIRK_MODE_FULL, raw.data, raw.length, 0, &normalized);
  // Tested ahead of the general failure, which would otherwise swallow it. The host type is the
  // one thing recorded about such a URL, as the conversion below is not reached.
  if (outcome == ZIRK_E_PRIVATE_IP) {
    info.hostType = HOST_TYPE_PRIVATE;
    return NAVR_FAIL_AT_QUOTING(log, NAVR_LEVEL_PROGRESS, AGENT_MGR_E_PRIVATE_IP,
                                "Failed to normalize raw URL %.*s due to private IP . errno: %d.",
                                MASKED_URL(url), outcome);
  }
  if (outcome != ZIRK_OK)
    return NAVR_FAIL_AT_QUOTING(log, NAVR_LEVEL_PROGRESS, AGENT_MGR_E_NORMALIZE,
                                "Failed to normalize raw URL %.*s . errno: %d.", MASKED_URL(url),
                                outcome);
  NAVR_PROGRESS(log, "ZIRKE library normalize URL success");

  if (const int rc = _ConvertZirkeURLInfo2NavreURLInfo(log, normalized, info); rc < AGENT_MGR_OK)
    return NAVR_FAIL_AT_QUOTING(log, NAVR_LEVEL_PROGRESS, rc,
                                "ZIRKE normalized result is invalid format %.*s. errno: %d.",
                                MASKED_URL(url), rc);
  NAVR_PROGRESS(log, "Convert ZIRKE normalized URL to NAVRE format success");
  return AGENT_MGR_OK;
}

// As the records quote it, for the host that was made from it.
std::string_view rawUrlOf(const MetaInfo& metaInfo) {
  // Zeroed because getRawInfo writes nothing when it fails; the result is then an empty view over
  // a valid pointer.
  NAVR_STRING_BUFFER_META raw = {};
  metaInfo.getRawInfo(ANALYZE_INFO_ID_URL_INFO, &raw);
  return {raw.data ? raw.data : "", raw.length};
}

int _getHostType(const NAVR_LOG_DEVICE* log, MetaInfo& metaInfo) {
  URL_INFO& info = *metaInfo.getURLInfo();
  const std::string_view host(info.host.data, info.host.length);
  if (host.empty())
    return NAVR_FAIL_AT(log, NAVR_LEVEL_PROGRESS, AGENT_MGR_E_NO_HOST,
                        "URL don't have host information. skip it");

  char address[ZIRK_IPV6_SIZE];
  // Only the success of a conversion counts; the converted address is dropped. An IPv6 host must
  // stand in brackets, which are cut off first: "[::1]" has 5 characters, so the 3 from index 1,
  // "::1", are converted. The test for more than 2 characters turns away "[]", which has nothing
  // inside.
  if (zirk_convertIPv4Addr(host.data(), host.size(), address, ZIRK_IPV4_SIZE)) {
    info.hostType = HOST_TYPE_IPV4;
    NAVR_DETAIL_QUOTING(log, "Host %.*s is Ipv4 format.", MASKED_PART(host, rawUrlOf(metaInfo)));
  } else if (host.size() > 2 && host[0] == '[' &&
             zirk_convertIPv6Addr(host.data() + 1, host.size() - 2, address, ZIRK_IPV6_SIZE)) {
    info.hostType = HOST_TYPE_IPV6;
    NAVR_DETAIL_QUOTING(log, "Host %.*s is Ipv6 format.", MASKED_PART(host, rawUrlOf(metaInfo)));
  }
  return AGENT_MGR_OK;
}

}  // namespace

void fillURLInfo(const NAVR_LOG_DEVICE* log, MetaInfo& metaInfo,
                 ZIRK_NORMALIZED_URL_INFO& normalized) {
  NAVR_STEP_OF("doAnalyze");
  if (const int rc = _doNormalizeRawURL(log, metaInfo, normalized); rc < AGENT_MGR_OK)
    NAVR_PROGRESS(log, "Unable to normalize URL. errno: %d.", rc);
  else if (const int hostRc = _getHostType(log, metaInfo); hostRc < AGENT_MGR_OK)
    NAVR_PROGRESS(log, "unable to get host type. errno: %d.", hostRc);
}

}  // namespace QV::Infra
