// The social service's route files, in the order they install. A route file
// is a function that calls onMobile / onPage on the service; add yours here.
#include "support/ScoreRoutes.h"
#include "support/SocialTestService.h"

namespace qrxtest {

const std::vector<std::pair<const char*, SocialRouteFile>>& socialRouteFiles() {
    static const std::vector<std::pair<const char*, SocialRouteFile>> files = {
        {"core", &installCoreSocialRoutes},
        {"weekly", &installWeeklySocialRoutes},
    };
    return files;
}

}  // namespace qrxtest
