#pragma once

#include "MetaInfo.h"
#include "navr_log_device.h"
#include "zirk_url.h"

namespace QV::Infra {

// Fills in the URL information of a request from its raw URL; the parts point into `normalized`.
// A URL that is missing, malformed or private leaves them empty, which is only worth a record.
void fillURLInfo(const NAVR_LOG_DEVICE* log, MetaInfo& metaInfo,
                 ZIRK_NORMALIZED_URL_INFO& normalized);

}  // namespace QV::Infra
