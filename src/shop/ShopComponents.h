#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the shop's and the toilet build's components known to templates.
void RegisterShopComponents(engine::ComponentRegistry& registry);
