// Stat names for diagnostics.
#include "stats/stat.h"

#include <string>

namespace Dev::Scripts::StatSystem {

std::string_view StatName(Stat stat) {
    switch (stat) {
        case Stat::Evolve:
            return "Evolve";
    }
    return "Stat(unknown)";
}

}  // namespace Dev::Scripts::StatSystem
