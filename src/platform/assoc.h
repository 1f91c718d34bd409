// The association store of the system, for the drop classification.
#pragma once
#include "launcher/drop.h"

AssocLookup RegistryAssoc();
