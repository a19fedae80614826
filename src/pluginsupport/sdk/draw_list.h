#pragma once

#include <vector>

#include "pluginsupport/abi/vrm_plugin_abi.h"
#include "pluginsupport/sdk/db_resultado_loterias.h"

namespace plgsdk {

// Makes `list` a list of `count` draws, element k holding rows[k] and the
// elements beyond the rows zeroed. What `list` held before is released.
void assignDrawList(TResultadoSorteio* list, std::size_t count,
                    const std::vector<DrawRecord>& rows);

// Releases the elements of `list`, their texts and the elements' block, and
// leaves the list empty.
void releaseDrawList(TResultadoSorteio* list);

}  // namespace plgsdk
