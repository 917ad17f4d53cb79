#pragma once
// How a window class meets its layout: a small table of its fields by node path and of its
// buttons by the operation they call. The same table lists the paths it needs, so a start
// can check a layout file before any window is made.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIButton.h"

namespace engine {

template <class T>
class LayoutBinding {
  public:
    explicit LayoutBinding(std::string layout) : layout_(std::move(layout)) {}

    // The node at path fills a field: Ref<Object> takes the node, any other Ref<C> the
    // node's component C.
    template <class C>
    LayoutBinding& Field(std::string path, Ref<C> T::*member) {
        entries_.push_back({std::move(path), [member](T& t, Object* o, const std::string& where) {
                                t.*member = Ref<C>(Part<C>(o, where));
                            }});
        return *this;
    }
    // The nodes at paths fill a list field, in order.
    template <class C>
    LayoutBinding& List(const std::vector<std::string>& paths, std::vector<Ref<C>> T::*member) {
        for (const auto& p : paths)
            entries_.push_back({p, [member](T& t, Object* o, const std::string& where) {
                                    (t.*member).push_back(Ref<C>(Part<C>(o, where)));
                                }});
        return *this;
    }
    // The button at path calls fn on the window.
    LayoutBinding& Button(std::string path, std::function<void(T&)> fn) {
        entries_.push_back({std::move(path), [fn](T& t, Object* o, const std::string& where) {
                                auto* b = o->GetComponent<UIButton>();
                                if (!b) throw LayoutError(where + ": is not a button");
                                b->AddListener([self = Ref<T>(&t), fn] {
                                    if (self) fn(*self);
                                });
                            }});
        return *this;
    }
    // The button named after an operation, at path, calls it.
    LayoutBinding& Button(std::string path, void (T::*op)()) {
        return Button(std::move(path), [op](T& t) { (t.*op)(); });
    }

    const std::string& Layout() const { return layout_; }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& e : entries_) out.push_back(e.path);
        return out;
    }
    // "" when the loaded layout has every node of the table.
    std::string Check() const { return Layouts::Check(layout_, Paths()); }

    // Fills t from the objects under root (made from the layout); a LayoutError names the
    // file and the node that is missing.
    void Bind(T& t, Object* root) const {
        for (const auto& e : entries_) {
            Object* o = Layouts::Require(layout_, root, e.path);
            e.apply(t, o, Layouts::FileOf(layout_) + ": " + e.path);
        }
    }
    // Makes the layout under parent, puts a new T on its root and binds it.
    T* Build(Object* parent, const std::string& rename = "") const {
        Object* root = Layouts::Build(layout_, parent, rename);
        T* t = root->AddComponent<T>();
        Bind(*t, root);
        return t;
    }

  private:
    // The node itself for Object, else its component C.
    template <class C>
    static C* Part(Object* o, const std::string& where) {
        if constexpr (std::is_same_v<C, Object>) {
            return o;
        } else {
            C* c = o->GetComponent<C>();
            if (!c) throw LayoutError(where + ": has not the part the window binds");
            return c;
        }
    }
    struct Entry {
        std::string path;
        std::function<void(T&, Object*, const std::string&)> apply;
    };
    std::string layout_;
    std::vector<Entry> entries_;
};

}  // namespace engine
