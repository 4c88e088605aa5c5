#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A value identifier made from a name: two ids of the same name compare equal.
class ObjectId
{
public:
    ObjectId(std::string_view i_Name);
    ObjectId(const std::string& i_Name) : ObjectId(std::string_view(i_Name)) {}
    ObjectId(const char* i_Name);

    static const ObjectId& Empty();

    int32_t Hash() const { return _Hash; }
    int32_t GetHashCode() const { return _Hash; }
    std::string ToString() const;
    bool Equals(const ObjectId& i_Other) const { return _Hash == i_Other._Hash; }
    bool operator==(const ObjectId& i_Other) const { return _Hash == i_Other._Hash; }
    bool IsEmpty() const { return _Hash == Empty()._Hash; }
    static bool IsEmpty(const ObjectId& i_Id) { return i_Id.IsEmpty(); }

private:
    int32_t _Hash = 0;
};
