#include "services/ads/ShowRewardedController.h"

// The class adds no behaviour; this unit keeps the one-pair-per-class layout.
