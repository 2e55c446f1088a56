// Placeholder translation unit until the folder has code of its own.
namespace engine_placeholder {
int unused = 0;
}
