#pragma once
// The recording back end's log: one line per call made on its Direct3D object, device and
// textures, such as "SetRenderState(ALPHAREF, 127)".
#include <string>
#include <vector>

namespace plat
{

class CallLog
{
  public:
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }

    // Lines that start with the prefix.
    size_t Count(const std::string& prefix) const
    {
        size_t n = 0;
        for (const auto& l : lines)
            n += l.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    bool Contains(const std::string& line) const
    {
        for (const auto& l : lines)
            if (l == line)
                return true;
        return false;
    }
    // Lines that start with the prefix, in order.
    std::vector<std::string> Matching(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.compare(0, prefix.size(), prefix) == 0)
                out.push_back(l);
        return out;
    }

    std::vector<std::string> lines;
};

} // namespace plat
