#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cq {

// A start tag as the page wrote it, edited attribute by attribute: every byte not edited stays.
class StartTag {
public:
    explicit StartTag(std::string_view bytes) : bytes_(bytes) { Parse(); }

    bool Upper() const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::optional<std::string_view> Value(std::string_view name) const;
    // `value` as bytes of the page; nothing takes the attribute out.
    void Set(std::string_view name, std::optional<std::string_view> value);
    void Rename(std::string_view name) { newName_ = std::string(name); }

    // A declaration of the style attribute, or nothing when it has none.
    bool HasStyle(std::string_view property) const;
    void SetStyle(std::string_view property, std::optional<std::string_view> value);

    std::string Bytes() const;

private:
    struct Attribute {
        std::size_t begin; // its blanks before the name
        std::size_t nameBegin;
        std::size_t nameEnd;
        std::size_t valueBegin;
        std::size_t valueEnd;
        std::size_t end;
        char quote; // '"', '\'' or 0
        bool edited = false;
        bool removed = false;
        std::string newValue;
    };
    using Added = std::vector<std::pair<std::string, std::string>>;

    // A value in the quotes of the attribute it replaces (in none when it can stand so).
    static void AppendValue(std::string_view value, char quote, std::string& out);
    static std::pair<std::size_t, std::size_t> FindDeclaration(std::string_view style,
                                                               std::string_view property);
    Added::iterator FindAdded(std::string_view name);
    Added::const_iterator FindAdded(std::string_view name) const;
    const Attribute* Find(std::string_view name) const;
    Attribute* Find(std::string_view name);
    void Parse();

    std::string_view bytes_;
    std::size_t nameEnd_ = 1;
    std::size_t close_ = 0; // where what follows the last attribute begins
    char quote_ = '"';
    std::vector<Attribute> attributes_;
    Added added_;
    std::optional<std::string> newName_;
};

} // namespace cq
