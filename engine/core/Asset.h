#pragma once
// Base of data assets: definitions loaded once per path from content files ({"type": ..., fields})
// and shared by reference between every object that names them.
#include <string>

namespace engine {

class Asset {
  public:
    virtual ~Asset() = default;
    const std::string& assetPath() const { return assetPath_; }

  private:
    friend class ContentLoader;
    std::string assetPath_;
};

}  // namespace engine
