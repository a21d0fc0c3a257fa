/*
 * Holds the one shared set of services, created on first use.
 */
#include "app/document/outline_services.h"

namespace velloro {

OutlineServices& outline_services() {
    static OutlineServices services;
    return services;
}

}  // namespace velloro
