// Placeholder translation unit until the folder has code of its own.
namespace app_placeholder {
int unused = 0;
}
