#pragma once
// Record and type codes of the .NET Remoting binary format, and the names under
// which the app's progress records were written by the platform's serializer.
#include <cstdint>
#include <string>
#include <string_view>

namespace Brightwell::Quorrel::Utility::Nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The app's scripts live in this assembly, so every file names it.
inline constexpr std::string_view scriptsLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view missionDataClass = "Brightwell.Quorrel.Utility.DataManager+MissionData";
inline constexpr std::string_view levelDataClass = "Brightwell.Quorrel.Utility.DataManager+LevelData";
inline constexpr std::string_view starsNumberClass =
    "Brightwell.Quorrel.Utility.DataManager+LevelData+StarsNumber";

inline std::string ListClassOf(std::string_view elementClass) {
    std::string name = "System.Collections.Generic.List`1[[";
    name += elementClass;
    name += ", ";
    name += scriptsLibrary;
    name += "]]";
    return name;
}

} // namespace Brightwell::Quorrel::Utility::Nrbf
