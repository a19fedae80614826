#pragma once

// The check before printing: every block group that a lottery requires must
// have a placed mark of one of its blocks. The report names, per missing
// group, the component groups that would satisfy it.

#include <string>
#include <vector>

#include "print/core/template_model.h"
#include "print/core/vrm_types.h"

namespace print {

// Whether a placed mark satisfies the group `grupo` (block ids as texts;
// texts that are no whole number are passed over): a row whose id is the
// id of a component of one of the group's blocks.
bool GrupoAtendido(const std::vector<std::string>& grupo,
                   const std::vector<TLinhaParametro>& linhas,
                   const std::vector<TComponenteItem>& componentes);

// The report lines for the groups of `grupos` that no row satisfies: per
// missing group "Bloco n:" (n counting the missing groups from 1), one
// "  - <group name>" per distinct component group of its blocks (or
// "  - Bloco sem componentes identificados"), and an empty line between
// groups. Empty when every group is satisfied.
std::vector<std::string> RelatorioBlocosFaltantes(
    const std::vector<std::vector<std::string>>& grupos, const std::vector<TLinhaParametro>& linhas,
    const std::vector<TComponenteItem>& componentes);

}  // namespace print
