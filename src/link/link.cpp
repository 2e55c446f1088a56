// Placeholder translation unit until the folder has code of its own.
namespace link_placeholder {
int unused = 0;
}
