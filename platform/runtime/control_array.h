// Control arrays that keep the design's own indices, such as TirageLettre(1..9) or ReponseNombre(0, 2..9).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/control.h"

namespace rt {

template <class T>
class ControlArray {
public:
    ControlArray(Form& owner, const std::string& name, const std::vector<int>& indices, Control* container = nullptr) {
        for (int i : indices) items_.emplace(i, std::make_unique<T>(owner, name, container, i));
    }

    T& operator()(int index) { return *items_.at(index); }
    const T& operator()(int index) const { return *items_.at(index); }

    std::vector<int> Indices() const {
        std::vector<int> out;
        for (const auto& [i, item] : items_) out.push_back(i);
        return out;
    }

    // Each element's event calls the one handler with its index, as the designer wires arrays.
    void OnClick(const std::function<void(int)>& handler) {
        for (auto& [i, item] : items_) item->Click = [handler, i = i] { handler(i); };
    }
    void OnMouseMove(const std::function<void(int)>& handler) {
        for (auto& [i, item] : items_) item->MouseMove = [handler, i = i] { handler(i); };
    }

private:
    std::map<int, std::unique_ptr<T>> items_;
};

// Lower..upper inclusive, for arrays whose indices run without a gap.
inline std::vector<int> Range(int lower, int upper) {
    std::vector<int> out;
    for (int i = lower; i <= upper; ++i) out.push_back(i);
    return out;
}

}  // namespace rt
