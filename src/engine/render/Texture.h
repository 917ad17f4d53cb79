#pragma once
// Pixels ready to draw: decoded once on the CPU (from an SVG, a PNG or rendered text) and
// uploaded lazily to each render target that draws them.
#include <memory>
#include <string>

namespace engine {

class Texture {
  public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;   // pixels
    virtual int Height() const = 0;  // pixels
    const std::string& Name() const { return name_; }

  protected:
    std::string name_;
};
using TextureRef = std::shared_ptr<Texture>;

}  // namespace engine
