// Placeholder translation unit until the folder has code of its own.
namespace screens_placeholder {
int unused = 0;
}
