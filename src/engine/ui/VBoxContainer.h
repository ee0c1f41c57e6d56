// VBoxContainer: a BoxContainer that stacks its children top to bottom.
#pragma once

#include "engine/ui/BoxContainer.h"

namespace cp {

class VBoxContainer : public BoxContainer {
public:
    VBoxContainer() : BoxContainer(true) {}
    explicit VBoxContainer(std::string name) : BoxContainer(true, std::move(name)) {}
};

}  // namespace cp
