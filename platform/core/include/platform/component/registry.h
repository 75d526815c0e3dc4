// The component registry: a file in the user's configuration folder that stands where class identifiers,
// ProgIDs and type libraries are looked up, each leading to the path of the library that implements it.
// Every change is one atomic replacement of the file: it happens whole or not at all. Safe to call from
// several threads; the file is read again by every call.
#pragma once

#include "platform/component/guid.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::com {

struct ClassRegistration {
    Guid classId;
    std::string progId; // empty: the class has none
    std::string typeName;
    std::filesystem::path library;
    std::string threadingModel; // "Apartment", "Both", ...
    bool control = false;       // an embeddable control, with the fields below
    std::uint32_t miscStatus = 0;
    int toolboxBitmap = 0; // resource number of the library's toolbox picture; 0 none
    std::optional<Guid> typeLib;
    std::uint16_t typeLibMajor = 0;
    std::uint16_t typeLibMinor = 0;
};

struct InterfaceRegistration {
    Guid iid;
    std::string name;
    std::string helpString;
};

struct TypeLibRegistration {
    Guid libId;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t locale = 0;
    std::string name;
    std::string helpString;
    std::string helpFile;
    std::filesystem::path library;
    std::vector<InterfaceRegistration> interfaces;
};

// The registry file: the override when set, else <user configuration folder>/drovane/components.ini.
[[nodiscard]] std::filesystem::path registryFile();
// Points the registry at another file (tests); an empty path clears the override.
void setRegistryFileOverride(const std::filesystem::path& file);
// Test hook: a change that touches a section for which fault returns true fails and writes nothing.
// An empty function clears the hook.
void setRegistryWriteFault(std::function<bool(std::string_view section)> fault);

// Writes the class (and its ProgID, when it has one), replacing an earlier registration. False when
// the registry cannot be written.
[[nodiscard]] bool registerClass(const ClassRegistration& entry);
// Removes the class identifier and progId (when not empty). Entries that are not there are no error.
[[nodiscard]] bool unregisterClass(const Guid& classId, std::string_view progId);

// Writes the type library and the interfaces it describes. False when the registry cannot be written.
[[nodiscard]] bool registerTypeLib(const TypeLibRegistration& entry);
// Removes the type library's version and its interfaces. False when that version is not registered for
// locale, or the registry cannot be written.
[[nodiscard]] bool unregisterTypeLib(const Guid& libId, std::uint16_t major, std::uint16_t minor,
                                     std::uint32_t locale);

[[nodiscard]] std::optional<ClassRegistration> findClass(const Guid& classId);
[[nodiscard]] std::optional<Guid> classIdFromProgId(std::string_view progId);
[[nodiscard]] std::optional<TypeLibRegistration> findTypeLib(const Guid& libId, std::uint16_t major,
                                                             std::uint16_t minor);

} // namespace plat::com
