/* kavelo.h used from C99, as a C program would use it: built as C with
 * -pedantic-errors, so that the header holds no C++ nor later C. */
#include <kavelo.h>

#include <stdlib.h>
#include <string.h>

char *kavelo_test_banner_from_c(const char *text, const char *mode, int *status, char **message);

char *kavelo_test_banner_from_c(const char *text, const char *mode, int *status, char **message)
{
    kavelo_engine *engine = kavelo_engine_new();
    kavelo_request *request = kavelo_request_new();
    kavelo_banner *banner = NULL;
    char *result = NULL;
    const char *error;

    kavelo_request_set_text(request, text);
    kavelo_request_set_font_family(request, "DejaVu Sans", NULL);
    kavelo_request_set_size(request, 10, KAVELO_POINTS);
    kavelo_request_set_mode(request, mode);
    *status = kavelo_render(engine, request, &banner);
    error = kavelo_engine_last_error(engine);
    *message = malloc(strlen(error) + 1);
    strcpy(*message, error);
    if (*status == KAVELO_OK)
        result = kavelo_banner_text(banner, KAVELO_LF);
    kavelo_banner_free(banner);
    kavelo_request_free(request);
    kavelo_engine_free(engine);
    return result;
}
