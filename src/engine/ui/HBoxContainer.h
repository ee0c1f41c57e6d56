// HBoxContainer: a BoxContainer that lines its children up left to right.
#pragma once

#include "engine/ui/BoxContainer.h"

namespace cp {

class HBoxContainer : public BoxContainer {
public:
    HBoxContainer() : BoxContainer(false) {}
    explicit HBoxContainer(std::string name) : BoxContainer(false, std::move(name)) {}
};

}  // namespace cp
